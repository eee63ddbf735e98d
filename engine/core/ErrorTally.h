// Repeated errors of one kind cost one log line and a count, not a line each: a file with a million bad
// entries must not write a million lines. The first error of each kind is logged as it comes; the count of
// the rest, when there are any, when the tally ends.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

class ErrorTally {
public:
    ErrorTally() = default;
    ~ErrorTally() { Flush(); }
    ErrorTally(const ErrorTally&) = delete;
    ErrorTally& operator=(const ErrorTally&) = delete;

    // Logs `message` if it is the first of `kind`, else counts it.
    void Note(std::string_view kind, std::string_view message);
    // Logs "<kind>: N more like it" for each kind seen more than once, and starts over.
    void Flush();
    int count() const { return total_; }

private:
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
};

}  // namespace engine
