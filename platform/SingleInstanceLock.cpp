/*
 * Ties a non-blocking flock to the object's lifetime through its descriptor; a failed open or a
 * refused lock both leave it not held.
 */
#include "platform/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

SingleInstanceLock::SingleInstanceLock(const std::string& path) {
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the lock after we exit.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (m_fd >= 0) ::close(m_fd);
}

std::string SingleInstanceLock::DefaultPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/tockwell.lock";
    return "/tmp/tockwell-" + std::to_string(::getuid()) + ".lock";
}
