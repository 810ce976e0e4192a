// Tavrolin: the framework's text helpers.
#include "framework/Text.h"

#include <vector>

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

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string Right(const std::string& text, int32_t count) {
    if (count <= 0)
        return {};
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i += SequenceLength(text, i))
        starts.push_back(i);
    if (starts.size() <= static_cast<size_t>(count))
        return text;
    return text.substr(starts[starts.size() - static_cast<size_t>(count)]);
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
