// Tavrolin tests: percent-encoding of the values that go into a URL, character by character.
#include "framework/EncodeURLComponent.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Every ASCII punctuation character, a blank, letters, digits, a two-byte letter and an emoji.
// Only letters, digits and - . _ ~ stand for themselves; every other byte is %XX, upper case.
const std::vector<std::pair<std::string, std::string>> kEncodings = {
    {"!", "%21"},
    {"\"", "%22"},
    {"#", "%23"},
    {"$", "%24"},
    {"%", "%25"},
    {"&", "%26"},
    {"'", "%27"},
    {"(", "%28"},
    {")", "%29"},
    {"*", "%2A"},
    {"+", "%2B"},
    {",", "%2C"},
    {"-", "-"},
    {".", "."},
    {"/", "%2F"},
    {":", "%3A"},
    {";", "%3B"},
    {"<", "%3C"},
    {"=", "%3D"},
    {">", "%3E"},
    {"?", "%3F"},
    {"@", "%40"},
    {"[", "%5B"},
    {"\\", "%5C"},
    {"]", "%5D"},
    {"^", "%5E"},
    {"_", "_"},
    {"`", "%60"},
    {"{", "%7B"},
    {"|", "%7C"},
    {"}", "%7D"},
    {"~", "~"},
    {" ", "%20"},
    {"AZaz09", "AZaz09"},
    {"\xC3\xA9", "%C3%A9"},               // é
    {"\xF0\x9F\x98\x80", "%F0%9F%98%80"}, // an emoji of four bytes
    {"", ""},
};

TEST(EncodeURLComponent, EncodesEachCharacterAsAURLValueMust) {
    for (const auto& [text, encoded] : kEncodings) {
        SCOPED_TRACE("'" + text + "'");
        EXPECT_EQ(EncodeURLComponent(text), encoded);
    }
}

TEST(EncodeURLComponent, EncodesAWholeValueByteAfterByte) {
    EXPECT_EQ(EncodeURLComponent("5 & 10 = 50% (\xE2\x82\xAC)"),
              "5%20%26%2010%20%3D%2050%25%20%28%E2%82%AC%29");
}

} // namespace
