// Tavrolin: the runtime's services: ending on a termination signal, and the snapshot that
// SIGUSR1 writes to the file named by TAVROLIN_INSPECT.
#include "framework/private/Runtime.h"

#include "framework/Application.h"
#include "framework/Inspection.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/TextField.h"
#include "framework/Window.h"
#include "framework/private/RectControlPrivate.h"
#include "framework/private/WindowPrivate.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScrollBar>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t terminationRequested = 0;
volatile sig_atomic_t pipelineGroup = 0;

// Runs between any two instructions of the program: only async-signal-safe calls, and errno as
// it was found.
void OnSignal(int number) {
    const int savedErrno = errno;
    if (number != SIGUSR1) {
        terminationRequested = 1;
        // The pipeline blocks the loop: end it now, so that the quit comes within a second.
        if (const pid_t group = pipelineGroup; group > 0)
            kill(-group, SIGTERM);
    }
    const char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

std::map<std::string, std::function<std::string()>>& Inspections() {
    static std::map<std::string, std::function<std::string()>> parts;
    return parts;
}

QString Hex(Color color) {
    return QString::asprintf("%06X", color.RRGGBB());
}

QJsonObject Describe(const RectControl& control) {
    QJsonObject object{{"name", QString::fromStdString(control.Name())},
                       {"class", control.ClassName()},
                       {"visible", control.Visible()}};
    if (auto* label = dynamic_cast<const Label*>(&control)) {
        object["text"] = QString::fromStdString(label->Text());
        object["color"] = Hex(label->TextColor());
    } else if (auto* list = dynamic_cast<const Listbox*>(&control)) {
        QJsonArray rows;
        for (int32_t row = 0; row < list->ListCount(); ++row)
            rows.append(QString::fromStdString(list->Cell(row, 0)));
        object["rows"] = rows;
        // Where the list stands, so that a test can see it scroll.
        if (auto* area = list->_Private().As<QAbstractScrollArea>())
            object["scroll"] =
                QJsonObject{{"value", area->verticalScrollBar()->value()},
                            {"maximum", area->verticalScrollBar()->maximum()},
                            {"vertical", area->verticalScrollBar()->isVisible()},
                            {"horizontal", area->horizontalScrollBar()->isVisible()}};
    } else if (auto* field = dynamic_cast<const TextField*>(&control)) {
        object["text"] = QString::fromStdString(field->Text());
    } else if (auto* button = dynamic_cast<const PushButton*>(&control)) {
        object["caption"] = QString::fromStdString(button->Caption());
    }
    return object;
}

void WriteSnapshot() {
    const QByteArray path = qgetenv("TAVROLIN_INSPECT");
    if (path.isEmpty())
        return;
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromStdString(_Inspect()));
    file.commit();
}

} // namespace

void _AddInspection(const std::string& name, std::function<std::string()> describe) {
    Inspections()[name] = std::move(describe);
}

std::string _Inspect() {
    QJsonObject snapshot;
    QJsonArray windows;
    for (const auto& window : _ImplicitWindows()) {
        QJsonArray controls;
        for (const auto& control : window->Controls())
            controls.append(Describe(*control));
        auto* widget = window->_Private().widget.data();
        windows.append(QJsonObject{
            {"name", QString::fromStdString(window->FullName())},
            {"title", QString::fromStdString(window->Title())},
            {"visible", window->Visible()},
            {"x11", widget && widget->isVisible() ? QString::number(widget->winId()) : QString()},
            {"controls", controls}});
    }
    snapshot["windows"] = windows;
    for (const auto& [name, describe] : Inspections())
        snapshot[QString::fromStdString(name)] =
            QJsonDocument::fromJson(QByteArray::fromStdString(describe())).object();
    return QJsonDocument(snapshot).toJson(QJsonDocument::Compact).toStdString();
}

bool _TerminationRequested() {
    return terminationRequested != 0;
}

void _SetPipelineGroup(pid_t group) {
    pipelineGroup = group;
}

void _StartRuntimeServices() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        while (read(signalPipe[0], &byte, 1) == 1) {
            if (byte == SIGUSR1)
                WriteSnapshot();
            else
                Quit(0); // a termination request ends the run as the Quit command does
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGUSR1, &action, nullptr);
    // The first snapshot tells the tests that the program now answers SIGUSR1.
    WriteSnapshot();
}
