// Tavrolin: the Qt widgets behind a window.
#pragma once

#include <QPointer>
#include <QWidget>

class QMenuBar;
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

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Window* owner_;
    QVBoxLayout* layout_;
    QWidget* content_;
    QPointer<QMenuBar> menuBar_;
};

class WindowPrivate {
  public:
    explicit WindowPrivate(Window* owner);
    ~WindowPrivate();

    void ApplyFrame(Window& window);

    QPointer<WindowWidget> widget;
    bool placed = false;
    bool inDeactivate = false;
};

// Builds the installed menu bar for a window; nullptr when none is installed.
QMenuBar* _NewMenuBarWidget(QWidget* parent);
