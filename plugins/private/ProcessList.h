// Tavrolin: where the process list is read from.
#pragma once

#include <string>

// The folder of the process list, "/proc"; a test may point it at a folder of its own.
void SetProcessListFolder(const std::string& folder);
