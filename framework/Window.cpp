// Tavrolin: top-level windows, their controls and the one implicit instance per class.
#include "framework/Window.h"

#include "framework/Dispatch.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/Runtime.h"
#include "framework/private/WindowPrivate.h"

#include <QLayout>

#include <algorithm>
#include <map>

namespace {

// Never destroyed, for the reason the runtime's state is not: the windows own live widgets that
// must not be torn down by the exit handlers when the display goes away. A normal run discards
// them in RunApplication.
std::map<std::string, std::shared_ptr<Window>>& ImplicitInstances() {
    static auto* instances = new std::map<std::string, std::shared_ptr<Window>>;
    return *instances;
}

} // namespace

Window::Window(std::string fullName, std::vector<WindowEvent> boundEvents)
    : d(std::make_unique<WindowPrivate>()), fullName_(std::move(fullName)),
      boundEvents_(std::move(boundEvents)) {}

Window::~Window() {
    controls_.clear();
}

PropertyTable Window::Table(const Properties& p) {
    return {{"Placement", p.Placement},
            {"Width", p.Width},
            {"Height", p.Height},
            {"MinWidth", p.MinWidth},
            {"MinHeight", p.MinHeight},
            {"MaxWidth", p.MaxWidth},
            {"MaxHeight", p.MaxHeight},
            {"Frame", p.Frame},
            {"Composite", p.Composite},
            {"HasBackColor", p.HasBackColor},
            {"BackColor", p.BackColor},
            {"Title", p.Title},
            {"Visible", p.Visible},
            {"FullScreen", p.FullScreen},
            {"MenuBarVisible", p.MenuBarVisible},
            {"CloseButton", p.CloseButton},
            {"Resizeable", p.Resizeable},
            {"LiveResize", p.LiveResize},
            {"MaximizeButton", p.MaximizeButton},
            {"MinimizeButton", p.MinimizeButton},
            {"MacProcID", p.MacProcID}};
}

bool Window::Binds(WindowEvent event) const {
    return std::find(boundEvents_.begin(), boundEvents_.end(), event) != boundEvents_.end();
}

void Window::Constructor() {
    InspectWindows();
    Layout();
    CreateControls();
    if (Binds(WindowEvent::Open))
        RunHandler([this] { Event_Open(); });
    ImplicitInstances()[fullName_] = shared_from_this();
    if (BooleanProperty("Visible"))
        Show();
}

void Window::Show() {
    if (discarded_)
        return;
    // The window manager learns of it when the loop next runs, and only if the window still
    // shows then: a window shown and hidden again in one handler never reaches the screen.
    d->Build(*this); // the widgets exist from here on; none of them is on the screen yet
    d->shown = true;
    d->focusWanted = d->focusWanted || EventOrigin::UserAct();
    d->ApplyLater(*this);
}

void Window::Hide() {
    // At once: what the handler hid is gone for the events that follow (a mouse release on a
    // label of the hidden window is not delivered).
    d->shown = false;
    d->focusWanted = false;
    if (d->widget)
        d->widget->hide();
}

bool Window::Visible() const {
    return d->shown;
}

void Window::_AddControl(const std::string& name, std::shared_ptr<RectControl> control) {
    NonNil(control);
    // A control added once the window has shown gets its widget now; the others get theirs
    // when the window first shows.
    if (d->widget)
        control->BuildWidget(d->widget->content(), name);
    controls_.push_back(std::move(control));
    controlNames_.push_back(name);
}

std::shared_ptr<RectControl> Window::_ControlByName(const std::string& name) const {
    for (size_t i = 0; i < controls_.size(); ++i)
        if (controlNames_[i] == name)
            return controls_[i];
    return nullptr;
}

void Window::ArrangeFocusOrder() {
    // Focus goes through the window's controls by TabIndex, and into each control's children
    // (those naming it as InitialParent) right after it.
    std::vector<QWidget*> order;
    std::function<void(const std::string&)> visit = [&](const std::string& parent) {
        std::vector<std::shared_ptr<RectControl>> children;
        for (const auto& control : controls_)
            if (control->InitialParent() == parent)
                children.push_back(control);
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return a->TabIndex() < b->TabIndex();
        });
        for (const auto& child : children) {
            if (QWidget* widget = child->Impl().widget)
                if (widget->focusPolicy() & Qt::TabFocus)
                    order.push_back(widget);
            visit(child->Name());
        }
    };
    visit(std::string());
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Window::Discard() {
    if (discarded_)
        return;
    discarded_ = true;
    auto keep = shared_from_this();
    auto& instances = ImplicitInstances();
    const auto found = instances.find(fullName_);
    if (found != instances.end() && found->second.get() == this)
        instances.erase(found);
    d->shown = false;
    if (d->widget)
        d->widget->hide();
    controls_.clear();
    controlNames_.clear();
}

void Window::ApplyProperty(const std::string& name, const PropertyValue& value) {
    if (name == "Visible") {
        // Shows or hides the window once it is built (Constructor shows it then if Visible);
        // showing builds its widgets.
        if (!d->building && ImplicitInstances().count(fullName_))
            std::get<bool>(value) ? Show() : Hide();
        return;
    }
    auto* widget = d->widget.data();
    if (!widget)
        return;
    if (name == "Width" || name == "Height") {
        widget->content()->setFixedSize(IntegerProperty("Width"), IntegerProperty("Height"));
    } else if (name == "Title") {
        widget->setWindowTitle(QString::fromStdString(std::get<std::string>(value)));
    } else if (name == "Resizeable") {
        widget->layout()->setSizeConstraint(std::get<bool>(value) ? QLayout::SetDefaultConstraint
                                                                  : QLayout::SetFixedSize);
    } else if (name == "CloseButton" || name == "MinimizeButton" || name == "MaximizeButton") {
        d->ApplyFrame(*this);
    } else if (name == "HasBackColor" || name == "BackColor") {
        const Color color = ColorProperty("BackColor");
        const bool filled = BooleanProperty("HasBackColor");
        widget->content()->setAutoFillBackground(filled);
        if (filled) {
            QPalette palette = widget->content()->palette();
            palette.setColor(QPalette::Window, QColor(color.Red, color.Green, color.Blue));
            widget->content()->setPalette(palette);
        }
    }
}

std::shared_ptr<Window> _GetImplicitWindow(const std::string& fullName) {
    auto& instances = ImplicitInstances();
    const auto found = instances.find(fullName);
    return found == instances.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Window>> ImplicitWindows() {
    std::vector<std::shared_ptr<Window>> windows;
    for (const auto& [name, window] : ImplicitInstances())
        windows.push_back(window);
    return windows;
}

void DiscardAllWindows() {
    for (const auto& window : ImplicitWindows())
        window->Discard();
}
