// Tavrolin: top-level windows, their controls and the one implicit instance per class.
#include "framework/Window.h"

#include "framework/Dispatch.h"
#include "framework/Inspection.h"
#include "framework/PushButton.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/Runtime.h"
#include "framework/private/WindowPrivate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// Never destroyed, for the reason the runtime's state is not: the windows own live widgets that
// must not be torn down by the exit handlers when the display goes away. A normal run discards
// them in _RunApplication.
std::map<std::string, std::shared_ptr<Window>>& ImplicitInstances() {
    static auto* instances = new std::map<std::string, std::shared_ptr<Window>>;
    return *instances;
}

// Whether a control needs more room than its rectangle to show all of its text.
bool Overflows(const RectControl& control) {
    auto* label = control._Private().As<QLabel>();
    if (!label || label->text().isEmpty())
        return false;
    const QRect area = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap())
        return label->heightForWidth(area.width()) > area.height();
    if (metrics.horizontalAdvance(label->text()) > area.width())
        return true;
    // One line, centred: what counts is where its ink falls, not the font's line box.
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(label->text()).translated(0, baseline);
    return ink.top() < area.top() || ink.bottom() > area.bottom();
}

// For the desktop tests: where each shown window's content area lies on the screen, and which
// of its controls would cut their text.
std::string DescribeContentAreas() {
    QJsonObject areas;
    for (const auto& window : _ImplicitWindows()) {
        auto* widget = window->_Private().widget.data();
        if (!widget || !widget->isVisible())
            continue;
        const QWidget* content = widget->content();
        const QPoint origin = content->mapToGlobal(QPoint(0, 0));
        QJsonArray overflowing;
        for (const auto& control : window->Controls())
            if (Overflows(*control))
                overflowing.append(QString::fromStdString(control->Name()));
        areas[QString::fromStdString(window->FullName())] =
            QJsonObject{{"x", origin.x()},
                        {"y", origin.y()},
                        {"width", content->width()},
                        {"height", content->height()},
                        {"overflowing", overflowing}};
    }
    return QJsonDocument(areas).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

// ---- the widgets ---------------------------------------------------------------------------

WindowWidget::WindowWidget(Window* owner)
    : owner_(owner), layout_(new QVBoxLayout(this)), content_(new QWidget(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(content_);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMenuBar(_NewMenuBarWidget(this));
}

void WindowWidget::setMenuBar(QMenuBar* menuBar) {
    delete menuBar_.data();
    menuBar_ = menuBar;
    if (menuBar_)
        layout_->setMenuBar(menuBar_);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The close box discards the window; nothing in the program vetoes it.
    event->accept();
    if (!owner_)
        return;
    auto keep = owner_->shared_from_this();
    owner_->_Discard();
}

void WindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!owner_ || event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    auto& d = owner_->_Private();
    if (d.inDeactivate || owner_->Discarded())
        return;
    // A late focus change to one of our own windows that no longer shows is the window
    // manager catching up with a window hidden right after it was shown, not the user.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != this && !active->isVisible())
        return;
    auto keep = owner_->shared_from_this();
    d.inDeactivate = true;
    _Dispatch([&] { owner_->Event_Deactivate(); });
    d.inDeactivate = false;
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (owner_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        for (const auto& control : owner_->Controls()) {
            auto button = std::dynamic_pointer_cast<PushButton>(control);
            if (button && button->Default() && button->Visible() && button->Enabled()) {
                button->Push();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::refuseFocusUntilMapped() {
    winId(); // the native window exists from here on
    QWindow* window = windowHandle();
    if (!window)
        return;
    window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    window->installEventFilter(this);
}

void WindowWidget::acceptFocus() {
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && window == windowHandle() && event->type() == QEvent::Expose &&
        window->isExposed())
        acceptFocus();
    return QWidget::eventFilter(watched, event);
}

WindowPrivate::~WindowPrivate() {
    // The window may go while one of its widget's own handlers runs.
    if (widget) {
        widget->detach();
        widget->hide();
        widget->deleteLater();
    }
}

void WindowPrivate::Build(Window& window) {
    if (widget || window.Discarded())
        return;
    widget = new WindowWidget(&window);
    // Every property but Visible: the window shows once it is built.
    building = true;
    window.ReapplyProperties();
    building = false;
    for (size_t i = 0; i < window.controls_.size(); ++i)
        window.controls_[i]->_BuildWidget(widget->content(), window.controlNames_[i]);
    window.ArrangeFocusOrder();
}

void WindowPrivate::ApplyFrame(Window& window) {
    if (!widget)
        return;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (window.BooleanProperty("CloseButton"))
        flags |= Qt::WindowCloseButtonHint;
    if (window.BooleanProperty("MinimizeButton"))
        flags |= Qt::WindowMinimizeButtonHint;
    if (window.BooleanProperty("MaximizeButton"))
        flags |= Qt::WindowMaximizeButtonHint;
    const bool shown = widget->isVisible();
    widget->setWindowFlags(flags);
    if (shown)
        widget->show();
}

// ---- the window ----------------------------------------------------------------------------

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
    static const bool inspected = (_AddInspection("contentAreas", DescribeContentAreas), true);
    (void)inspected;
    Layout();
    CreateControls();
    if (Binds(WindowEvent::Open))
        _Dispatch([this] { Event_Open(); });
    ImplicitInstances()[fullName_] = shared_from_this();
    if (BooleanProperty("Visible"))
        Show();
}

void Window::Show() {
    if (discarded_)
        return;
    d->Build(*this);
    auto* widget = d->widget.data();
    if (!widget)
        return;
    if (!d->placed) {
        // Placement: centred on the primary screen the first time it shows.
        d->placed = true;
        widget->adjustSize();
        if (auto* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            widget->move(area.center() - QPoint(widget->width() / 2, widget->height() / 2));
        }
    }
    // Only the user's own act gives the window the keyboard; a timer tick or a launch or quit
    // event brings it to the front and leaves the focus where the user has put it.
    const bool userAct = _EventOrigin::UserAct();
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !userAct);
    if (!userAct && !widget->isVisible())
        widget->refuseFocusUntilMapped();
    else if (userAct)
        widget->acceptFocus();
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->show();
    widget->raise();
    if (!userAct)
        return;
    // Activation is asked for once the handler that showed the window has ended, and only if
    // the window still shows then: a window shown and hidden again in one handler (the About
    // and Donate commands build a window only to hide it) must not take the focus from the
    // window shown after it when the window manager gets to the request.
    QMetaObject::invokeMethod(
        widget,
        [widget] {
            if (widget->isVisible())
                widget->activateWindow();
        },
        Qt::QueuedConnection);
}

void Window::Hide() {
    if (d->widget)
        d->widget->hide();
}

bool Window::Visible() const {
    return d->widget && d->widget->isVisible();
}

void Window::_AddControl(const std::string& name, std::shared_ptr<RectControl> control) {
    NonNil(control);
    // A control added once the window has shown gets its widget now; the others get theirs
    // when the window first shows.
    if (d->widget)
        control->_BuildWidget(d->widget->content(), name);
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
            if (QWidget* widget = child->_Private().widget)
                if (widget->focusPolicy() & Qt::TabFocus)
                    order.push_back(widget);
            visit(child->Name());
        }
    };
    visit(std::string());
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Window::_Discard() {
    if (discarded_)
        return;
    discarded_ = true;
    auto keep = shared_from_this();
    auto& instances = ImplicitInstances();
    const auto found = instances.find(fullName_);
    if (found != instances.end() && found->second.get() == this)
        instances.erase(found);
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

std::vector<std::shared_ptr<Window>> _ImplicitWindows() {
    std::vector<std::shared_ptr<Window>> windows;
    for (const auto& [name, window] : ImplicitInstances())
        windows.push_back(window);
    return windows;
}

void _DiscardAllWindows() {
    for (const auto& window : _ImplicitWindows())
        window->_Discard();
}
