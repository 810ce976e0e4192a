// Tavrolin: events for applications that are launched or quit.
#include "plugins/CarbonApplicationEventsMBS.h"

#include "framework/Dispatch.h"
#include "framework/MemoryBlock.h"
#include "plugins/private/ClientListWatcher.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>

namespace {

// Qt's headless platforms stand for "no desktop": there is nothing to watch even when a
// DISPLAY happens to be set. On any other platform, Wayland included (its XWayland clients),
// the applications are those of the X display that DISPLAY names.
bool Headless() {
    const QString platform = QGuiApplication::platformName();
    return platform.isEmpty() || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

} // namespace

class CarbonApplicationEventsMBSPrivate {
  public:
    bool listening = false;
    // Events are posted to this object: they come on the event loop after the watcher has
    // settled its state, and die with the listener if it goes first.
    QObject context;
    std::unique_ptr<ClientListWatcher> watcher;
};

CarbonApplicationEventsMBS::CarbonApplicationEventsMBS()
    : d(std::make_unique<CarbonApplicationEventsMBSPrivate>()) {}

CarbonApplicationEventsMBS::~CarbonApplicationEventsMBS() = default;

bool CarbonApplicationEventsMBS::Listen() {
    d->listening = true;
    if (d->watcher || !QCoreApplication::instance() || Headless())
        return true;
    d->watcher = std::make_unique<ClientListWatcher>([this](bool launched, int32_t pid) {
        QMetaObject::invokeMethod(
            &d->context,
            [this, launched, pid] {
                auto data = std::make_shared<MemoryBlock>(4);
                data->Int32Value(0, pid);
                RunHandler([&] {
                    if (launched)
                        Event_ApplicationLaunched(data);
                    else
                        Event_ApplicationTerminated(data);
                });
            },
            Qt::QueuedConnection);
    });
    // Without an X display listening still succeeds; no event comes.
    if (!d->watcher->Start())
        d->watcher.reset();
    return true;
}

bool CarbonApplicationEventsMBS::Listening() const {
    return d->listening;
}
