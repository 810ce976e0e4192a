// Tavrolin: reads a file that someone else may have made, without ever waiting on it.
#include "framework/private/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadRegularFile(const std::string& path, size_t limit) {
    // O_NONBLOCK: opening a FIFO that no one writes to returns at once instead of waiting for
    // a writer; it changes nothing for a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    // The file may have grown or shrunk since fstat: read until the limit or its end.
    std::string bytes(std::min(limit, size_t(status.st_size)), '\0');
    size_t filled = 0;
    bool failed = false;
    while (!failed) {
        if (filled == bytes.size()) {
            if (filled >= limit)
                break;
            bytes.resize(std::min(limit, filled + 4096));
        }
        const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n > 0)
            filled += size_t(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            failed = true;
    }
    close(fd);
    if (failed)
        return std::nullopt;
    bytes.resize(filled);
    return bytes;
}
