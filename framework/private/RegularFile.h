// Tavrolin: reads a file that someone else may have made, without ever waiting on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// At most the first `limit` bytes of the file at `path`, when it is a regular file; nothing
// when it is missing, unreadable, or anything else (a FIFO, a device, a folder). Opening never
// blocks, and a file larger than `limit` costs no more than `limit` bytes.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit);
