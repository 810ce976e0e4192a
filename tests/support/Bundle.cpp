// Tavrolin tests: the test's own bundle and the state the layer keeps between tests.
#include "tests/support/Bundle.h"

#include "app/winLog.h"
#include "framework/FolderItem.h"
#include "framework/Listbox.h"
#include "framework/RuntimeException.h"
#include "framework/private/Runtime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <fstream>
#include <sstream>

// The native path of the running bundle's Resources folder; WriteResource and RemoveResource build
// their paths on it.
std::string TestResources() {
    return _GetApplicationBundleResources()->NativePath();
}

void WriteResource(const std::string& name, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when the function returns; trunc drops any earlier content.
    std::ofstream(TestResources() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

void RemoveResource(const std::string& name) {
    // The result of remove is not checked, so a resource that does not exist is passed over
    // quietly.
    std::remove((TestResources() + "/" + name).c_str());
}

// A missing or unreadable file gives an empty string, since nothing is inserted from the unopened
// buffer.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void ProcessEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects handed to deleteLater are destroyed here, as processEvents alone does not deliver
    // DeferredDelete events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProcessEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::vector<std::string> LogRows() {
    std::vector<std::string> rows;
    auto list = NonNil(NonNil(winLog())->lbLog());
    // Only column 0 of each row is collected.
    for (int32_t row = 0; row < list->ListCount(); ++row)
        rows.push_back(list->Cell(row, 0));
    return rows;
}

// Windows are discarded before the runtime state is reset, and deferred deletions run last, so
// their widgets are gone before the next test begins.
void ResetRuntime() {
    DiscardAllWindows();
    ResetRuntimeState();
    ProcessEvents();
}
