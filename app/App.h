// Tavrolin: the application object, hub of the network watch and the status item.
#pragma once

#include "framework/Application.h"

#include <memory>
#include <string>
#include <vector>

class CarbonEvents;
class Clock;
class MyCocoamenuitem;
class NSImageMBS;
class NSMenuItemMBS;
class NSMenuMBS;
class NSStatusItemMBS;
class Picture;

class App : public Application {
  public:
    void Event_Open() override;
    void Event_Close() override;
    std::string BundleLocalizedString(const std::string& key);
    void MakeImages();
    void updateStatus();
    void SetClassicActive();
    void SetClassicNotActive();
    void Constructor();

    std::string last;

  protected:
    std::shared_ptr<NSMenuMBS> m;
    std::vector<std::shared_ptr<MyCocoamenuitem>> items{nullptr};
    std::shared_ptr<NSStatusItemMBS> s;

  public:
    std::shared_ptr<NSMenuItemMBS> timemenuitem;

  protected:
    std::shared_ptr<Picture> ClassicOn;
    std::shared_ptr<Picture> ClassicMask;
    std::shared_ptr<Picture> ClassicOff;
    std::shared_ptr<NSImageMBS> PictureOn;
    std::shared_ptr<NSImageMBS> PictureOff;
    std::shared_ptr<CarbonEvents> c;

  public:
    std::shared_ptr<Clock> c1;

  private:
    friend struct AppInspector; // lets the tests read the protected properties
};

// The registered application object, or nil.
std::shared_ptr<class App> App();

// The start-up steps the framework calls, in this order.
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
