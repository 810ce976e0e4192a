// Tavrolin: the application object and the runtime on Qt's event loop.
#include "framework/Application.h"

#include "framework/Dispatch.h"
#include "framework/MenuBar.h"
#include "framework/private/Runtime.h"
#include "framework/private/RuntimeApplication.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

struct RuntimeState {
    std::shared_ptr<Application> app;
    VersionInfo version;
    std::optional<int32_t> quitRequest;
    bool loopRunning = false;
    int32_t beeps = 0;
};

// Never destroyed: when the display goes away, Qt ends the process with exit() from inside the
// event loop, and the application object it holds (the status item, its menu, the timer) must
// not be torn down after Qt's own state is gone. A normal run releases it in RunApplication.
RuntimeState& State() {
    static auto* state = new RuntimeState;
    return *state;
}

// Delivers Close once and ends every running event loop with the requested code.
void CarryOutQuit() {
    auto& state = State();
    if (!state.loopRunning)
        return;
    state.loopRunning = false;
    if (auto app = state.app)
        RunHandler([&] { app->Event_Close(); });
    QCoreApplication::exit(state.quitRequest.value_or(0));
}

// Qt's messages while it starts, held back: without a display Qt would write several lines and
// abort; the program says it in one line instead, and otherwise the messages come out as usual.
struct StartupMessage {
    QtMsgType type;
    QString text;
};
std::vector<StartupMessage> startupMessages;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        // Only the platform's start fails this early: there is no display to show anything on.
        std::fputs("Tavrolin needs a graphical desktop: no display could be opened.\n", stderr);
        _exit(1);
    }
    startupMessages.push_back({type, text});
}

} // namespace

Application::~Application() = default;

void Application::DoEvents(int32_t) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::MenuBar(std::shared_ptr<class MenuBar> menuBar) {
    menuBar_ = std::move(menuBar);
    InstallMenuBar(menuBar_);
}

int32_t Application::MajorVersion() const {
    return State().version.Major;
}
int32_t Application::MinorVersion() const {
    return State().version.Minor;
}
int32_t Application::BugVersion() const {
    return State().version.Bug;
}
std::string Application::LongVersion() const {
    return State().version.Long;
}

void SetVersionInfo(const VersionInfo& version) {
    State().version = version;
}

void _RuntimeRegisterAppObject(std::shared_ptr<Application> app) {
    State().app = std::move(app);
}

std::shared_ptr<Application> _GetAppObject() {
    return State().app;
}

void Quit(int32_t code) {
    auto& state = State();
    const bool first = !state.quitRequest.has_value();
    state.quitRequest = code;
    if (first && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &CarryOutQuit,
                                  Qt::QueuedConnection);
}

std::optional<int32_t> QuitRequest() {
    return State().quitRequest;
}

bool QuitAsked() {
    return State().quitRequest.has_value() || TerminationRequested();
}

void Beep() {
    ++State().beeps;
    QApplication::beep();
}

int32_t BeepCount() {
    return State().beeps;
}

void ResetRuntimeState() {
    auto& state = State();
    state.app.reset();
    state.quitRequest.reset();
    state.loopRunning = false;
    state.beeps = 0;
}

int RunApplication(int argc, char** argv, const StartupSteps& steps) {
    // A warning written to a standard error whose reader has gone must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const QtMessageHandler handler = qInstallMessageHandler(HoldStartupMessage);
    RuntimeApplication qtApp(argc, argv);
    qInstallMessageHandler(handler);
    for (const auto& message : startupMessages)
        qt_message_output(message.type, QMessageLogContext(), message.text);
    startupMessages.clear();
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    QApplication::setQuitOnLastWindowClosed(false);
    StartRuntimeServices();

    steps.InitFileTypes();
    steps.NewAppInstance();
    steps.ApplicationAddMenuHandlers();

    auto& state = State();
    state.loopRunning = true;
    QMetaObject::invokeMethod(
        &qtApp,
        [] {
            if (auto app = _GetAppObject())
                RunHandler([&] { app->Event_Open(); });
        },
        Qt::QueuedConnection);
    const int code = qtApp.exec();

    DiscardAllWindows();
    state.app.reset();
    return code;
}
