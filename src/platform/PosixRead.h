#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>

#include <unistd.h>

// Reads `fd` into `buffer` until it is full or the file ends, through
// interrupted calls; the bytes read, or none where a read fails.
inline std::optional<std::size_t> readUpTo(int fd, char* buffer, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}
