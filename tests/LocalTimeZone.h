#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

// Puts the process in a given time zone (POSIX TZ text) for the life of the object, so tests
// of local time do not depend on the machine's zone.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_previous = old, m_hadPrevious = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~LocalTimeZone() {
        if (m_hadPrevious)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    std::string m_previous;
    bool m_hadPrevious = false;
};
