// Tavrolin tests: the status pictures are read until a read succeeds, then kept; the first
// failed read of a file is said on standard error.
#include "app/StatusPictures.h"
#include "framework/Picture.h"
#include "tests/support/Bundle.h"

#include <gtest/gtest.h>

namespace {

// One test: the caches live for the whole run, so the order of the steps matters.
TEST(StatusPictures, AreRetriedAfterNilAndKeptOnceRead) {
    const std::string redBytes = ReadFile(TestResources() + "/red.png");
    const std::string greenBytes = ReadFile(TestResources() + "/green.png");
    ASSERT_FALSE(redBytes.empty());

    // Every failed read tries the file again; only the first one is said, naming the file.
    testing::internal::CaptureStderr();
    RemoveResource("red.png");
    EXPECT_FALSE(red());
    WriteResource("red.png", "not a picture");
    EXPECT_FALSE(red());
    WriteResource("red.png", "");
    EXPECT_FALSE(red());
    EXPECT_FALSE(red());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tavrolin: cannot read the picture " + TestResources() + "/red.png\n");

    testing::internal::CaptureStderr();
    WriteResource("red.png", redBytes);
    const auto picture = red();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 24);
    RemoveResource("red.png");
    EXPECT_EQ(red(), picture);

    const auto first = green();
    ASSERT_TRUE(first);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    WriteResource("green.png", redBytes);
    EXPECT_EQ(green(), first);
    WriteResource("green.png", greenBytes);
    WriteResource("red.png", redBytes);
}

} // namespace
