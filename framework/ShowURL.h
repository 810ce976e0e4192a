// Tavrolin: hands a URL to the desktop's opener.
#pragma once

#include <string>

// Starts the desktop's opener (xdg-open; without it, $BROWSER or x-www-browser) on `url` and
// returns at once. The opener receives the text exactly as given, as one argument, escapes and
// their case included. When it cannot be started or fails, one short line goes to standard
// error, never the URL's text.
void ShowURL(const std::string& url);
