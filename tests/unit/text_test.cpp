// Tavrolin tests: Right counts characters and Trim takes white space off both ends.
#include "framework/Text.h"

#include <gtest/gtest.h>

struct RightCase {
    std::string text;
    int32_t count;
    std::string expected;
};

class RightTest : public testing::TestWithParam<RightCase> {};

TEST_P(RightTest, TakesTheLastCharacters) {
    EXPECT_EQ(Right(GetParam().text, GetParam().count), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightTest,
    testing::Values(RightCase{"abcdef", 3, "def"}, RightCase{"abc", 18, "abc"},
                    RightCase{"", 18, ""}, RightCase{"abc", 0, ""},
                    // Multi-byte characters count once each.
                    RightCase{"x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3,
                              "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                    // A stray byte counts as one character and is never split off.
                    RightCase{"ab\xFF"
                              "c",
                              2,
                              "\xFF"
                              "c"},
                    RightCase{"a\xC3", 1, "\xC3"}, RightCase{"\x80\x80\x80", 2, "\x80\x80"}));

TEST(Trim, RemovesWhiteSpaceAndLineEndsAtBothEndsOnly) {
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(Trim("\n1 x\ny\n"), "1 x\ny");
    EXPECT_EQ(Trim(" \r\n\t "), "");
    EXPECT_EQ(Trim(""), "");
}

TEST(CStr, WritesDecimal) {
    EXPECT_EQ(CStr(2), "2");
    EXPECT_EQ(CStr(-1), "-1");
    EXPECT_EQ(CStr(127), "127");
}
