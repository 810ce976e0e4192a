// Tavrolin: the framework's text helpers.
#include "framework/Text.h"

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 1 when there is none.
size_t SequenceLength(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (length == 1 || i + length > text.size())
        return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character that ends just before `end` starts, as a walk from the text's start
// would cut it: a lead byte and its continuation bytes when they form a well-formed sequence,
// otherwise the one byte.
size_t PreviousStart(const std::string& text, size_t end) {
    for (size_t back = 1; back <= 4 && back <= end; ++back) {
        if (IsContinuation(text[end - back]))
            continue;
        return SequenceLength(text, end - back) == back ? end - back : end - 1;
    }
    return end - 1;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string Right(const std::string& text, int32_t count) {
    if (count <= 0)
        return {};
    // From the end, one character at a time: only the part kept is ever touched or copied.
    size_t start = text.size();
    for (int32_t taken = 0; taken < count && start > 0; ++taken)
        start = PreviousStart(text, start);
    return text.substr(start);
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string CStr(int64_t value) {
    return std::to_string(value);
}

std::string Str(int64_t value) {
    return std::to_string(value);
}
