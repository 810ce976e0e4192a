// Tavrolin: the Classic pictures: the Classic application's small icon, its mask, and a grey
// copy of the icon.
#include "app/App.h"

#include "framework/Color.h"
#include "framework/Picture.h"
#include "framework/RGBSurface.h"
#include "framework/RuntimeException.h"
#include "plugins/CloneMBS.h"
#include "plugins/IconFamilyMBS.h"
#include "plugins/IconMBS.h"

void App::MakeImages() {
    try {
        auto icon = std::make_shared<IconMBS>("APPL", "bxls");
        auto family = NonNil(icon)->IconFamily();
        ClassicOn = CloneMBS(NonNil(NonNil(family)->Small32BitData()));
        ClassicMask = CloneMBS(NonNil(NonNil(family)->Small8BitMask()));
        // ClassicOff starts as a copy of ClassicOn so that the grey pass below leaves the coloured
        // icon untouched.
        ClassicOff = CloneMBS(NonNil(ClassicOn));

        auto surface = NonNil(ClassicOff)->RGBSurface();
        // Both loops run 0 to 15 inclusive, covering the 16 by 16 small icon.
        for (int32_t x = 0; x <= 15; ++x) {
            for (int32_t y = 0; y <= 15; ++y) {
                const Color color = NonNil(surface)->Pixel(x, y);
                // Plain average with integer division: red 200, green 100, blue 0 gives 100, so
                // the pixel becomes RGB(100, 100, 100).
                const int32_t g = (color.Red + color.Green + color.Blue) / 3;
                NonNil(surface)->Pixel(x, y, RGB(g, g, g, 0));
            }
        }
    } catch (...) {
    }
}
