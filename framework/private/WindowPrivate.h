// Tavrolin: the Qt widgets behind a window.
#pragma once

#include <QPointer>
#include <QWidget>

class QMenuBar;
class QTimer;
class QVBoxLayout;
class Window;

// The top-level widget: the menu bar above the content area that holds the controls.
class WindowWidget : public QWidget {
  public:
    explicit WindowWidget(Window* owner);

    QWidget* content() const { return content_; }
    void setMenuBar(QMenuBar* menuBar);
    // The window object is going; the widget lives on until its deferred deletion and must
    // not reach it from its event handlers.
    void detach() { owner_ = nullptr; }
    // The window takes no focus until the window manager has put it on the screen or the user
    // clicks into it: window managers give the focus to a window that is mapped, or that its
    // application raises, unless it refuses the focus.
    void refuseFocus();
    // For a window already on the screen, which no expose may follow: the refusal lasts while
    // the window manager handles the raise that follows.
    void refuseFocusWhileRaised();
    void acceptFocus();
    // Gives the keyboard to the first control in the focus order that takes text, if any.
    void focusFirstTextControl();
    // Mapped, not minimised, and exposed by the X server.
    bool isOnScreen() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Window* owner_;
    QVBoxLayout* layout_;
    QWidget* content_;
    QPointer<QMenuBar> menuBar_;
    QTimer* refusal_;
};

// The window's state lives in the window object and its controls; the widgets are built when
// the window first shows (a window created hidden may never show) and mirror it from then on.
class WindowPrivate {
  public:
    WindowPrivate() = default;
    ~WindowPrivate();

    // Builds the window's widgets and its controls', once.
    void Build(Window& window);
    void ApplyFrame(Window& window);
    // Has the window's shown state reach the screen when the event loop next runs.
    void ApplyLater(Window& window);
    // Shows, brings up and (for the user's own act) activates the window if it shows now.
    void Apply(Window& window);

    QPointer<WindowWidget> widget; // none until the window first shows
    bool shown = false;            // what Visible answers; the widget follows when the loop runs
    bool focusWanted = false;      // a Show since the last apply came from the user's own act
    bool applyPending = false;
    bool placed = false;
    bool inDeactivate = false;
    bool building = false;
};

// Builds the installed menu bar for a window; nullptr when none is installed.
QMenuBar* NewMenuBarWidget(QWidget* parent);
// Adds the windows' content areas to the snapshot for the desktop tests, once.
void InspectWindows();
