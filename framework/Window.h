// Tavrolin: top-level windows, their controls and the one implicit instance per class.
#pragma once

#include "framework/PropertyTable.h"
#include "framework/RectControl.h"
#include "framework/RuntimeException.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class WindowPrivate;
class Placard;
class Separator;

// The window events a class binds to its operations of the same name.
enum class WindowEvent { Open, Deactivate };

class Window : public PropertyTarget, public std::enable_shared_from_this<Window> {
  public:
    // The window's property table, in its order; defaults are every window's values.
    struct Properties {
        int32_t Placement = 3;
        int32_t Width = 0, Height = 0;
        int32_t MinWidth = 64, MinHeight = 64;
        int32_t MaxWidth = 32000, MaxHeight = 32000;
        int32_t Frame = 7;
        bool Composite = false;
        bool HasBackColor = false;
        Color BackColor{0x000000};
        std::string Title{};
        bool Visible = true;
        bool FullScreen = false;
        bool MenuBarVisible = true;
        bool CloseButton = true;
        bool Resizeable = false;
        bool LiveResize = true;
        bool MaximizeButton = false;
        bool MinimizeButton = false;
        int32_t MacProcID = 0;
    };
    static PropertyTable Table(const Properties& p);

    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Builds the window: Layout, CreateControls, then Open where bound. Afterwards the window
    // is its class's implicit instance, and shows if its Visible property is True.
    void Constructor();

    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void _CreateControls0() {}
    virtual void Event_Open() {}
    virtual void Event_Deactivate() {}

    // Shows the window and brings it to the front; gives it the keyboard focus only when this
    // is the user's own act (a menu choice, a click or a key in one of the program's windows).
    void Show();
    void Hide();
    bool Visible() const;
    std::string Title() const { return StringProperty("Title"); }
    const std::string& FullName() const { return fullName_; }
    // True once the close box has discarded the window.
    bool Discarded() const { return discarded_; }

    // A new control of class C, made on the window's behalf.
    template <class C> std::shared_ptr<C> __New() { return std::make_shared<C>(); }
    void _AddControl(const std::string& name, std::shared_ptr<RectControl> control);
    std::shared_ptr<RectControl> _ControlByName(const std::string& name) const;
    const std::vector<std::shared_ptr<RectControl>>& Controls() const { return controls_; }

    // Discards the window as its close box does: its controls and contents are gone and it
    // leaves the implicit-instance table.
    void Discard();

    WindowPrivate& Impl() const { return *d; }

  protected:
    Window(std::string fullName, std::vector<WindowEvent> boundEvents = {});
    void ApplyProperty(const std::string& name, const PropertyValue& value) override;

    // The control-creation step for one control: create it, add it under its name, set its
    // text size (where given) and font unit, and apply its property table.
    template <class C> void CreateControl(const PropertyTable& table, float textSize = 0) {
        const std::string name = std::get<std::string>(table.front().Value);
        {
            auto control = __New<C>();
            control->Constructor();
            _AddControl(name, control);
        }
        if constexpr (requires(C & c) { c.TextSize(textSize); })
            if (textSize > 0)
                Control<C>(name)->TextSize(textSize);
        // Controls without text get no font unit.
        if constexpr (!std::is_same_v<C, Placard> && !std::is_same_v<C, Separator>)
            Control<C>(name)->TextUnit(0);
        _SetProperties(*Control<C>(name), table);
    }

    // The control added under `name`, checked to be of class C.
    template <class C> std::shared_ptr<C> Control(const std::string& name) const {
        return NonNil(std::dynamic_pointer_cast<C>(_ControlByName(name)));
    }

  private:
    bool Binds(WindowEvent event) const;
    void ArrangeFocusOrder();
    friend class WindowPrivate;

    std::unique_ptr<WindowPrivate> d;
    std::string fullName_{};
    std::vector<WindowEvent> boundEvents_;
    std::vector<std::shared_ptr<RectControl>> controls_;
    std::vector<std::string> controlNames_; // the names the controls were added under
    bool discarded_ = false;
};

// The implicit instance kept under a class's full name, or nil.
std::shared_ptr<Window> _GetImplicitWindow(const std::string& fullName);
// Every window that exists now.
std::vector<std::shared_ptr<Window>> ImplicitWindows();

// A global window accessor: the class's existing window, or a new one built now.
template <class W> std::shared_ptr<W> ImplicitWindow(const std::string& fullName) {
    auto window = _GetImplicitWindow(fullName);
    if (!window) {
        auto created = std::make_shared<W>();
        created->Constructor();
        window = created;
    }
    return std::dynamic_pointer_cast<W>(window);
}

// A delegate that calls a window's handler operation on that window while it exists.
template <class W, class Result, class... Arguments>
std::function<Result(Arguments...)> RuntimeCreateDelegate(W* window,
                                                          Result (W::*operation)(Arguments...)) {
    std::weak_ptr<Window> weak = window->weak_from_this();
    return [weak, operation](Arguments... arguments) -> Result {
        auto target = std::static_pointer_cast<W>(NonNil(weak.lock()));
        return ((*target).*operation)(arguments...);
    };
}
