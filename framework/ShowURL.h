// Tavrolin: hands a URL to the desktop's opener.
#pragma once

#include <string>

// Starts the desktop's opener on `url` and returns at once; whether it opens is not reported.
// The opener receives the text exactly as given, escapes and their case included.
void ShowURL(const std::string& url);
