// Tavrolin: percent-encoding of a value that goes into a URL.
#pragma once

#include <string>

// `text` as data for a URL's query: every byte other than an unreserved character (A-Z, a-z,
// 0-9, "-", ".", "_", "~") becomes "%" and two upper-case hexadecimal digits.
std::string EncodeURLComponent(const std::string& text);
