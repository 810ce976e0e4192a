// Tavrolin: a modal message box with one OK button.
#pragma once

#include <string>

// Returns when the user has dismissed the box.
void MsgBox(const std::string& message);
