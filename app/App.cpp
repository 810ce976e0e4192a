// Tavrolin: the application object, hub of the network watch and the status item.
#include "app/App.h"

#include "app/CarbonEvents.h"
#include "app/Clock.h"
#include "app/Menu.h"
#include "app/MyCocoamenuitem.h"
#include "app/StatusPictures.h"
#include "framework/RuntimeException.h"
#include "plugins/BundleLocalizedStringMBS.h"
#include "plugins/DelayMBS.h"
#include "plugins/NSImageMBS.h"
#include "plugins/NSMenuMBS.h"
#include "plugins/NSStatusItemMBS.h"

namespace {

// The status menu: (key, ID); an empty key is a separator.
struct StatusMenuEntry {
    const char* key;
    int32_t ID;
};

// Order here is the menu's order; each nullptr key becomes a separator with ID 0, and each other
// ID must match a branch of MyCocoamenuitem::Event_Action.
constexpr StatusMenuEntry kStatusMenu[] = {
    {"About", 1}, {"Donate", 2}, {nullptr, 0}, {"Log", 3}, {nullptr, 0}, {"Quit", 5},
};

} // namespace

void App::Event_Open() {
    try {
        c = std::make_shared<CarbonEvents>();
        NonNil(c)->Listen();

        s = std::make_shared<NSStatusItemMBS>();
        // If the status bar cannot host an item, the program beeps and asks the framework to quit.
        if (!NonNil(s)->Available()) {
            Beep();
            Quit(0);
        }

        // The red picture is the alert icon and the green one the calm icon; SetClassicActive and
        // SetClassicNotActive swap the status item between them.
        auto on = std::make_shared<NSImageMBS>();
        NonNil(on)->Constructor(red(), nullptr);
        PictureOn = on;

        auto off = std::make_shared<NSImageMBS>();
        NonNil(off)->Constructor(green(), nullptr);
        PictureOff = off;

        NonNil(s)->CreateMenu(24.0f);
        NonNil(s)->HighlightMode(true);

        m = std::make_shared<NSMenuMBS>();
        NonNil(m)->Constructor("");

        // Each item is kept in items as well as added to the menu, so the App holds its own
        // reference to every entry.
        for (const auto& entry : kStatusMenu) {
            auto item = std::make_shared<MyCocoamenuitem>();
            if (entry.key) {
                NonNil(item)->CreateMenuItem(BundleLocalizedString(entry.key), "");
                item->ID = entry.ID;
            } else {
                NonNil(item)->CreateSeparator();
            }
            NonNil(m)->addItem(item);
            items.push_back(item);
        }

        NonNil(s)->Menu(m);

        // The check ticks every 2000 ms, repeatedly; each tick runs Clock::Event_Action and its
        // ARP pipeline.
        c1 = std::make_shared<Clock>();
        NonNil(c1)->Period(2000);
        NonNil(c1)->Mode(Timer::ModeMultiple);
    } catch (...) {
    }
}

void App::Event_Close() {
    try {
        if (s) {
            s->Close();
            // A 0.2 second delay follows closing the status item before shutdown goes on.
            DelayMBS(0.2);
        }
    } catch (...) {
    }
}

std::string App::BundleLocalizedString(const std::string& key) {
    try {
        // The lookup goes through the registered App object, so it needs _NewAppInstance to have
        // run; an empty result falls back to the key itself, e.g. "Quit" stays "Quit".
        const std::string text = BundleLocalizedStringMBS(*NonNil(::App()), key);
        return text.empty() ? key : text;
    } catch (...) {
        // Any exception yields an empty label rather than the key.
        return {};
    }
}

void App::SetClassicActive() {
    try {
        NonNil(s)->image(PictureOn);
    } catch (...) {
    }
}

void App::SetClassicNotActive() {
    try {
        NonNil(s)->image(PictureOff);
    } catch (...) {
    }
}

void App::Constructor() {}

// Yields null when the registered object is not of this App type.
std::shared_ptr<class App> App() {
    return std::dynamic_pointer_cast<class App>(_GetAppObject());
}

void _InitFileTypes() {}

// The App is constructed and given the menu bar before it is registered, so ::App() returns null
// until this step ends.
void _NewAppInstance() {
    auto app = std::make_shared<class App>();
    app->Constructor();
    app->MenuBar(Menu());
    _RuntimeRegisterAppObject(app);
}

void _ApplicationAddMenuHandlers() {}
