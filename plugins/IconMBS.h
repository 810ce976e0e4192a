// Tavrolin: the desktop's icon for applications of a file type and creator code.
#pragma once

#include <memory>
#include <string>

class IconFamilyMBS;

class IconMBS {
  public:
    // Linux keeps no icons by creator code. The icon is that of the first bundle in the
    // application folders whose PkgInfo reads `fileType` and `creator` (its Info.plist's
    // CFBundleIconFile in its Resources folder); failing that, the icon theme's generic
    // application icon; failing that, none.
    IconMBS(const std::string& fileType, const std::string& creator);
    ~IconMBS();

    // The icon's pictures; nil when there is no icon.
    std::shared_ptr<IconFamilyMBS> IconFamily() const;

  private:
    std::shared_ptr<IconFamilyMBS> family_;
};
