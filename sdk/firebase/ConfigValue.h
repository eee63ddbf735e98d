// One remote-configuration value by name, as the backend hands it out: text, read as the type the caller
// asks for. A read that does not fit the text answers nothing, so the caller can keep what it had.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

class ConfigValue {
public:
    enum class Source { Static, Default, Remote };   // no value at all / the app's default / fetched

    ConfigValue() = default;
    ConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

    Source source() const { return source_; }
    const std::string& StringValue() const { return text_; }
    std::optional<bool> BooleanValue() const;     // "true"/"false", "1"/"0" (any case)
    std::optional<int64_t> LongValue() const;     // a whole decimal number in range
    std::optional<double> DoubleValue() const;    // a finite decimal number

private:
    std::string text_;
    Source source_ = Source::Static;
};

}  // namespace sdk
