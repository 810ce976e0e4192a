// Tavrolin: the framework's text helpers. Texts are UTF-8; counts are in characters.
#pragma once

#include <cstdint>
#include <string>

// The last `count` characters of `text` (code points, never bytes), or all of it when shorter.
// A byte that does not belong to a well-formed sequence counts as one character.
std::string Right(const std::string& text, int32_t count);

// `text` without leading and trailing white space, line ends included.
std::string Trim(const std::string& text);

// Decimal text of a number.
std::string CStr(int64_t value);
std::string Str(int64_t value);
