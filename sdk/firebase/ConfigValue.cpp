// Reads are strict: "12abc" is no number and "yes" no switch, so a lying server cannot half-set a value.
#include "sdk/firebase/ConfigValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>

namespace sdk {

// Turns a configuration text into a switch, a whole number or a finite number, or into nothing
// when it does not fit. Each read judges the whole text by itself, so "1" reads as true, 1 and
// 1.0.
std::optional<bool> ConfigValue::BooleanValue() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    int64_t out = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    // std::from_chars takes a minus sign but no plus, so "+5" needs this step to read as 5.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return out;
}

std::optional<double> ConfigValue::DoubleValue() const {
    double out = 0;
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // std::from_chars accepts "inf" and "nan" as numbers, hence the extra finite test.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(out)) return std::nullopt;
    return out;
}

}  // namespace sdk
