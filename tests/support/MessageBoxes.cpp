// Tavrolin tests: dismisses the program's message boxes as a user would, and remembers them.
#include "tests/support/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// The timeout lambda captures this State's address; the timer is destroyed with the State, so the
// callback cannot run after it.
struct MessageBoxDismisser::State {
    QTimer timer;
    std::vector<std::string> seen;
};

MessageBoxDismisser::MessageBoxDismisser(int afterMilliseconds)
    : state_(std::make_unique<State>()) {
    QObject::connect(&state_->timer, &QTimer::timeout, [state = state_.get()] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // Each visible box's text is recorded before its OK button is clicked.
            if (box && box->isVisible()) {
                state->seen.push_back(box->text().toStdString());
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    // Repeats at the given interval, but only fires while the event loop runs, for example during
    // ProcessEvents.
    state_->timer.start(afterMilliseconds);
}

MessageBoxDismisser::~MessageBoxDismisser() = default;

// Texts in the order the boxes were dismissed.
const std::vector<std::string>& MessageBoxDismisser::Seen() const {
    return state_->seen;
}
