// Tavrolin: events for applications that are launched or quit.
#include "plugins/CarbonApplicationEventsMBS.h"

class CarbonApplicationEventsMBSPrivate {
  public:
    bool listening = false;
};

CarbonApplicationEventsMBS::CarbonApplicationEventsMBS()
    : d(std::make_unique<CarbonApplicationEventsMBSPrivate>()) {}

CarbonApplicationEventsMBS::~CarbonApplicationEventsMBS() = default;

bool CarbonApplicationEventsMBS::Listen() {
    d->listening = true;
    return true;
}

bool CarbonApplicationEventsMBS::Listening() const {
    return d->listening;
}
