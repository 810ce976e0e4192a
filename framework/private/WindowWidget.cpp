// Tavrolin: the Qt widgets behind a window: the top-level widget with its menu bar and content
// area, built when the window first shows.
#include "framework/Dispatch.h"
#include "framework/PushButton.h"
#include "framework/Window.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// How long a window manager takes to handle a raise and settle where the focus goes. A
// refusal that outlived it would keep the title bar, the taskbar and a pager from giving the
// window the keyboard.
constexpr int kRaiseHandlingMs = 250;

} // namespace

WindowWidget::WindowWidget(Window* owner)
    : owner_(owner), layout_(new QVBoxLayout(this)), content_(new QWidget(this)),
      refusal_(new QTimer(this)) {
    refusal_->setSingleShot(true);
    refusal_->setInterval(kRaiseHandlingMs);
    connect(refusal_, &QTimer::timeout, this, &WindowWidget::acceptFocus);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(content_);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMenuBar(NewMenuBarWidget(this));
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
    owner_->Discard();
}

void WindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!owner_ || event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    auto& d = owner_->Impl();
    if (d.inDeactivate || owner_->Discarded())
        return;
    // A late focus change to one of our own windows that no longer shows is the window
    // manager catching up with a window hidden right after it was shown, not the user.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != this && !active->isVisible())
        return;
    auto keep = owner_->shared_from_this();
    d.inDeactivate = true;
    RunHandler([&] { owner_->Event_Deactivate(); });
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

void WindowWidget::refuseFocus() {
    winId(); // the native window exists from here on
    QWindow* window = windowHandle();
    if (!window)
        return;
    window->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    window->installEventFilter(this);
}

void WindowWidget::focusFirstTextControl() {
    for (QWidget* next = nextInFocusChain(); next && next != this;
         next = next->nextInFocusChain()) {
        if (!isAncestorOf(next) || !next->isVisibleTo(this) || !next->isEnabled() ||
            !(next->focusPolicy() & Qt::TabFocus) ||
            !next->testAttribute(Qt::WA_InputMethodEnabled))
            continue;
        // As a dialog's first field: what the user types replaces its text.
        if (auto* field = qobject_cast<QLineEdit*>(next))
            field->selectAll();
        next->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool WindowWidget::isOnScreen() const {
    const QWindow* window = windowHandle();
    return isVisible() && !isMinimized() && window && window->isExposed();
}

void WindowWidget::refuseFocusWhileRaised() {
    refuseFocus();
    refusal_->start();
}

void WindowWidget::acceptFocus() {
    refusal_->stop();
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window && window == windowHandle()) {
        // The window manager has mapped or raised the window and made its focus decision
        // before the X server exposes what came into view.
        if (event->type() == QEvent::Expose && window->isExposed()) {
            acceptFocus();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // The user's click into the window: it takes the keyboard.
            acceptFocus();
            window->requestActivate();
        }
    }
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

void WindowPrivate::ApplyLater(Window& window) {
    if (applyPending)
        return;
    applyPending = true;
    std::weak_ptr<Window> weak = window.weak_from_this();
    QMetaObject::invokeMethod(
        qApp,
        [weak] {
            if (auto target = weak.lock())
                target->Impl().Apply(*target);
        },
        Qt::QueuedConnection);
}

void WindowPrivate::Apply(Window& window) {
    applyPending = false;
    const bool userAct = focusWanted;
    focusWanted = false;
    if (!shown || window.Discarded())
        return;
    Build(window);
    if (!widget)
        return;
    if (!placed) {
        // Placement: centred on the primary screen the first time it shows, with the title bar
        // inside the available area even when the window is larger than that area: the title
        // bar is what the user moves it by.
        placed = true;
        widget->adjustSize();
        if (auto* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QPoint topLeft = area.center() - QPoint(widget->width() / 2, widget->height() / 2);
            topLeft.setX(std::max(topLeft.x(), area.left()));
            topLeft.setY(std::max(topLeft.y(), area.top()));
            widget->move(topLeft);
        }
    }
    // Only the user's own act gives the window the keyboard; a timer tick or a launch or quit
    // event brings it to the front and leaves the focus where the user has put it, in another
    // application's window or in one of ours.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !userAct);
    if (userAct)
        widget->acceptFocus();
    else if (widget->isOnScreen())
        widget->refuseFocusWhileRaised(); // no expose may follow: nothing may cover it
    else
        widget->refuseFocus();
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->show();
    widget->raise();
    if (userAct) {
        widget->activateWindow();
        if (!widget->focusWidget())
            widget->focusFirstTextControl();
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
        window.controls_[i]->BuildWidget(widget->content(), window.controlNames_[i]);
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
