// Tavrolin tests: the Classic pictures made from the Classic application's icon: a copy of its
// small colour picture, a copy of its mask, and a grey copy of the colour picture.
#include "app/App.h"
#include "framework/Picture.h"
#include "framework/RGBSurface.h"
#include "plugins/CloneMBS.h"
#include "tests/support/AppInspector.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The icon drawn for these tests: every pixel a different colour, the first column fully
// transparent and the last row half transparent, and a few sums that do not divide by 3.
QRgb FixturePixel(int x, int y) {
    int red = x * 17, green = y * 17, blue = (x * y * 7) % 256;
    if (x == 1 && y == 1)
        red = 255, green = 255, blue = 254; // 764 / 3 = 254.67
    if (x == 2 && y == 2)
        red = 0, green = 0, blue = 2; // 0.67
    if (x == 3 && y == 3)
        red = 100, green = 101, blue = 103; // 101.33
    const int alpha = x == 0 ? 0 : y == 15 ? 128 : 255;
    return qRgba(red, green, blue, alpha);
}

QImage Fixture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, FixturePixel(x, y));
    return image;
}

QImage Solid(int size, QRgb colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

std::string Plist(const std::string& iconFile) {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                        "<dict>\n  <key>CFBundleName</key>\n  <string>Classic</string>\n";
    if (!iconFile.empty())
        plist += "  <key>CFBundleIconFile</key>\n  <string>" + iconFile + "</string>\n";
    return plist + "</dict>\n</plist>\n";
}

// A home folder of the test's own, with an Applications folder and an icon theme whose generic
// application icon the test chooses (or none).
class ClassicImages : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(home + "/Applications");
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeSearchPaths({QString::fromStdString(home + "/icons")});
        QIcon::setThemeName(QStringLiteral("tavrolin-test"));
    }

    // A bundle in ~/Applications with this PkgInfo and, unless empty, this icon.
    void AddBundle(const std::string& name, const std::string& pkgInfo, const QImage& icon,
                   const std::string& iconFile = "Classic") {
        const std::string contents = home + "/Applications/" + name + ".app/Contents";
        fs::create_directories(contents + "/Resources");
        std::ofstream(contents + "/PkgInfo") << pkgInfo;
        std::ofstream(contents + "/Info.plist") << Plist(icon.isNull() ? "" : iconFile);
        if (!icon.isNull()) {
            const std::string file = contents + "/Resources/Classic.png";
            ASSERT_TRUE(icon.save(QString::fromStdString(file), "PNG"));
        }
    }

    void AddThemeIcon(QRgb colour) {
        const std::string theme = home + "/icons/tavrolin-test";
        fs::create_directories(theme + "/16x16/apps");
        std::ofstream(theme + "/index.theme")
            << "[Icon Theme]\nName=tavrolin-test\nDirectories=16x16/apps\n\n"
               "[16x16/apps]\nSize=16\nType=Fixed\n";
        ASSERT_TRUE(
            Solid(16, colour)
                .save(QString::fromStdString(theme + "/16x16/apps/application-x-executable.png")));
        QIcon::setThemeName(QStringLiteral("tavrolin-test")); // forgets what was looked up
    }

    TemporaryHome temporaryHome;
    const std::string home = temporaryHome.path;
    class App app;
    AppInspector inspect{app};
};

Color At(const std::shared_ptr<Picture>& picture, int x, int y) {
    return picture->RGBSurface()->Pixel(x, y);
}

TEST_F(ClassicImages, ClassicOffIsTheGreyOfTheIconAndTheOthersAreItsCopies) {
    AddBundle("Classic", "APPLbxls", Fixture());
    app.MakeImages();
    const auto on = inspect.ClassicOn(), mask = inspect.ClassicMask(), off = inspect.ClassicOff();
    ASSERT_TRUE(on && mask && off);
    EXPECT_TRUE(on != off && on != mask && mask != off);
    for (const auto& picture : {on, mask, off}) {
        EXPECT_EQ(picture->Width(), 16);
        EXPECT_EQ(picture->Height(), 16);
    }
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            const QRgb source = FixturePixel(x, y);
            const int grey = (qRed(source) + qGreen(source) + qBlue(source)) / 3;
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(At(on, x, y), RGB(qRed(source), qGreen(source), qBlue(source), 0));
            const int alpha = qAlpha(source);
            EXPECT_EQ(At(mask, x, y), RGB(alpha, alpha, alpha, 0));
            EXPECT_EQ(At(off, x, y), RGB(grey, grey, grey, 0));
        }
    // The sums that do not divide: the remainder is dropped.
    EXPECT_EQ(At(off, 1, 1), RGB(254, 254, 254, 0));
    EXPECT_EQ(At(off, 2, 2), RGB(0, 0, 0, 0));
    EXPECT_EQ(At(off, 3, 3), RGB(101, 101, 101, 0));
}

struct SourceCase {
    const char* name;
    const char* pkgInfo;  // of the one bundle in ~/Applications; "" for none
    bool bundleIcon;      // the bundle has an icon (solid 200,40,40, 32 x 32)
    const char* iconFile; // its CFBundleIconFile
    bool themeIcon;       // the theme has a generic application icon (solid 40,40,200)
    const char* expected; // "bundle", "theme" or "none"
};

class IconSource : public ClassicImages, public testing::WithParamInterface<SourceCase> {};

TEST_P(IconSource, TheBundleOfTheCreatorThenTheGenericIconThenNothing) {
    const auto& param = GetParam();
    if (*param.pkgInfo)
        AddBundle("Classic", param.pkgInfo,
                  param.bundleIcon ? Solid(32, qRgb(200, 40, 40)) : QImage(), param.iconFile);
    if (param.themeIcon)
        AddThemeIcon(qRgb(40, 40, 200));

    EXPECT_NO_THROW(app.MakeImages());
    const std::string expected = param.expected;
    if (expected == "none") {
        // No icon: nothing is stored, and nothing is raised.
        EXPECT_FALSE(inspect.ClassicOn());
        EXPECT_FALSE(inspect.ClassicMask());
        EXPECT_FALSE(inspect.ClassicOff());
        return;
    }
    ASSERT_TRUE(inspect.ClassicOn() && inspect.ClassicMask() && inspect.ClassicOff());
    const Color colour = expected == "bundle" ? RGB(200, 40, 40, 0) : RGB(40, 40, 200, 0);
    const int grey = (colour.Red + colour.Green + colour.Blue) / 3;
    for (auto [x, y] : {std::pair{0, 0}, {8, 8}, {15, 15}}) {
        EXPECT_EQ(At(inspect.ClassicOn(), x, y), colour);
        EXPECT_EQ(At(inspect.ClassicMask(), x, y), RGB(255, 255, 255, 0));
        EXPECT_EQ(At(inspect.ClassicOff(), x, y), RGB(grey, grey, grey, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconSource,
    testing::Values(SourceCase{"BundleIcon", "APPLbxls", true, "Classic", true, "bundle"},
                    SourceCase{"BundleIconNamedWithExtension", "APPLbxls", true, "Classic.png",
                               false, "bundle"},
                    SourceCase{"BundleWithoutIcon", "APPLbxls", false, "", true, "theme"},
                    SourceCase{"OtherCreator", "APPLbbox", true, "Classic", true, "theme"},
                    SourceCase{"OtherType", "FNDRbxls", true, "Classic", true, "theme"},
                    SourceCase{"NoBundle", "", false, "", true, "theme"},
                    SourceCase{"NoIconAnywhere", "", false, "", false, "none"},
                    SourceCase{"BundleWithoutIconNoTheme", "APPLbxls", false, "", false, "none"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloneMBS, CopiesThePixelsAndStaysApart) {
    auto original = std::make_shared<Picture>(3, 2);
    original->RGBSurface()->Pixel(2, 1, RGB(10, 20, 30, 0));
    auto copy = CloneMBS(original);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_EQ(At(copy, 2, 1), RGB(10, 20, 30, 0));
    copy->RGBSurface()->Pixel(2, 1, RGB(1, 2, 3, 0));
    original->RGBSurface()->Pixel(0, 0, RGB(4, 5, 6, 0));
    EXPECT_EQ(At(original, 2, 1), RGB(10, 20, 30, 0));
    EXPECT_EQ(At(copy, 0, 0), At(copy, 1, 0)); // untouched by the original's change
    EXPECT_FALSE(CloneMBS(nullptr));
}

} // namespace
