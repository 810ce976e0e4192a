// Tavrolin tests: Right counts characters and Trim takes white space off both ends.
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <vector>

// Every allocation of this test program is counted, so that a test can see how much memory a
// call needed at its peak.
namespace {
size_t liveBytes = 0;
size_t peakBytes = 0;

void* Counted(void* block) {
    if (!block)
        throw std::bad_alloc();
    liveBytes += malloc_usable_size(block);
    peakBytes = std::max(peakBytes, liveBytes);
    return block;
}
void Uncounted(void* block) noexcept {
    if (block)
        liveBytes -= malloc_usable_size(block);
    std::free(block);
}
} // namespace

void* operator new(size_t size) {
    return Counted(std::malloc(size ? size : 1));
}
void* operator new[](size_t size) {
    return Counted(std::malloc(size ? size : 1));
}
void operator delete(void* block) noexcept {
    Uncounted(block);
}
void operator delete[](void* block) noexcept {
    Uncounted(block);
}
void operator delete(void* block, size_t) noexcept {
    Uncounted(block);
}
void operator delete[](void* block, size_t) noexcept {
    Uncounted(block);
}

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

// The characters as a walk from the start cuts them: a well-formed sequence is one, any other
// byte is one of its own.
std::vector<std::string> CharactersFromTheStart(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80       ? 1
                        : lead >> 5 == 6  ? 2
                        : lead >> 4 == 14 ? 3
                        : lead >> 3 == 30 ? 4
                                          : 1;
        if (i + length > text.size())
            length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Counting from the end cuts every text where counting from the start does: every string of up
// to five bytes drawn from ASCII, lead bytes of each length, continuation bytes and a byte that
// is never valid.
TEST(Right, CutsWhereAWalkFromTheStartCuts) {
    const std::string alphabet = "a\xC3\xE2\xF0\x80\x82\xFF";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const auto& text : texts)
            if (int(text.size()) == length - 1)
                for (char byte : alphabet)
                    longer.push_back(text + byte);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const auto& text : texts) {
        const auto characters = CharactersFromTheStart(text);
        for (size_t count = 0; count <= characters.size() + 1; ++count) {
            std::string expected;
            for (size_t k = characters.size() - std::min(count, characters.size());
                 k < characters.size(); ++k)
                expected += characters[k];
            ASSERT_EQ(Right(text, int32_t(count)), expected) << testing::PrintToString(text);
        }
    }
}

// Measured: the check's output can be tens of megabytes; Right must not cost a multiple of it.
TEST(Right, OverFiftyMegabytesNeedsLessThanTwiceTheirSizeMore) {
    std::string text;
    const std::string line = "? (192.0.2.1) at 02:00:5e:00:53:01 [ether] on tv0 \xE2\x82\xAC\n";
    text.reserve(50 << 20);
    while (text.size() + line.size() <= (50 << 20))
        text += line;
    const size_t lines = text.size() / line.size();
    const size_t perLine = CharactersFromTheStart(line).size();
    // A count of whole lines: the last `k` lines.
    for (const size_t k : {size_t(1), lines / 2, lines}) {
        peakBytes = liveBytes;
        const size_t before = liveBytes;
        const std::string tail = Right(text, int32_t(k * perLine));
        const size_t extra = peakBytes - before;
        EXPECT_EQ(tail.size(), k * line.size());
        EXPECT_LT(extra, 2 * text.size()) << "for " << k << " lines";
        // Beyond the result itself, next to nothing.
        EXPECT_LT(extra, tail.size() + (1 << 20)) << "for " << k << " lines";
    }
}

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
