#include "runtime/PlaceNewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CopyAll(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(to, buffer, got)) return false;
    }
}

// O_EXCL refuses a file that is there, so nothing that exists is ever touched.
bool CopyToNewFile(const std::string& from, const std::string& to) {
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    const int target = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (target < 0) {
        close(source);
        return false;
    }
    const bool copied = CopyAll(source, target) && fsync(target) == 0;
    close(source);
    if (close(target) != 0 || !copied) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool PlaceNewFile(const std::string& from, const std::string& to, LinkCall link) {
    if ((link ? link : ::link)(from.c_str(), to.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    // Any other refusal: most likely a file system without hard links. Whatever else it was,
    // the exclusive create meets it too.
    return CopyToNewFile(from, to);
}
