#pragma once

#include <string>

// A per-user lock that only one running Tockwell can hold, for desktops where the global hot
// key cannot tell us that another copy runs. Released when the object or the process ends.
class SingleInstanceLock {
public:
    // path: the lock file; DefaultPath() gives the per-user one.
    explicit SingleInstanceLock(const std::string& path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    bool Held() const { return m_fd >= 0; }

    static std::string DefaultPath();

private:
    int m_fd = -1;
};
