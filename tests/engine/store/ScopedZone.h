// Runs a test in a chosen time zone (TZ) and puts the old one back when it ends.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

namespace store_test {

class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
            hadOld_ = true;
        }
        Set(zone);
    }
    ~ScopedZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace store_test
