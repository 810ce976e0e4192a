// Tavrolin: the status menu's commands.
#include "app/MyCocoamenuitem.h"

#include "app/winLog.h"
#include "framework/Application.h"
#include "framework/RuntimeException.h"

void MyCocoamenuitem::Event_Action() {
    try {
        if (ID == 3) {
            NonNil(winLog())->Show();
        } else if (ID == 5) {
            Quit(0);
        }
    } catch (...) {
    }
}
