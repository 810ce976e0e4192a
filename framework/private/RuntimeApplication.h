// Tavrolin: the Qt application object of the runtime.
#pragma once

#include <QApplication>

// Marks each event it delivers with its origin: a click or a key is the user's own act, any
// other event is not.
class RuntimeApplication : public QApplication {
  public:
    RuntimeApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
