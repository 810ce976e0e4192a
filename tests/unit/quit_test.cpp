// Tavrolin tests: the status menu's Quit through the real runtime: the handler goes on, Close
// comes once, and the run ends with code 0.
#include "app/App.h"
#include "app/MyCocoamenuitem.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

class RecordingApp : public App {
  public:
    void Event_Open() override {
        events.push_back("open");
        MyCocoamenuitem quitEntry;
        quitEntry.ID = 5;
        quitEntry.Event_Action();
        events.push_back("handler went on");
    }
    void Event_Close() override {
        events.push_back("close");
        App::Event_Close();
    }
};

void NewRecordingApp() {
    auto app = std::make_shared<RecordingApp>();
    app->Constructor();
    _RuntimeRegisterAppObject(app);
}

int argc = 1;
char programName[] = "quit_test";
char* argv[] = {programName, nullptr};

TEST(Quit, TheQuitEntryEndsTheRunWithZeroAfterOneCloseEvent) {
    const int code =
        RunApplication(argc, argv, {_InitFileTypes, NewRecordingApp, _ApplicationAddMenuHandlers});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "handler went on", "close"}));
}

} // namespace

int main(int count, char** arguments) {
    // The runtime makes its own QApplication, on the offscreen platform here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&count, arguments);
    return RUN_ALL_TESTS();
}
