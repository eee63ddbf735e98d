// One error line per problem, so a content author can go straight to the field.
#include "game/data/JsonReader.h"

#include <charconv>
#include <cmath>

#include <limits>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"

namespace game {
using nlohmann::json;

namespace {

// Turns parsed JSON into typed C++ values and reports what does not fit as error lines naming the
// file and the path. The typed reads pass their complaints to Error, which counts them and, up to
// a limit, logs and keeps them; a caller can compare errorCount() before and after a group of
// reads to learn whether one failed. BoolOr, StringOr and Vec3Or chain Member, Join and a typed
// read, and take the fallback when either lookup or read gives nothing. Colour relies on the hex
// digit helper here, which answers -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// count_ runs on past the limit while errors_ stops there, so the difference is what was dropped:
// 130 problems leave 100 kept lines and one closing line for the other 30.
JsonReader::~JsonReader() {
    if (log_ && count_ > errors_.size())
        engine::Log::Error(file_ + ": " + std::to_string(count_ - errors_.size()) + " more problems like these");
}

void JsonReader::Error(std::string_view path, std::string_view what) {
    // The count rises before the limit is tested, so comparing errorCount() still reveals a
    // failure after the 100th error.
    if (++count_ > kKeptErrors) return;
    std::string line =
        file_ + ": " + (path.empty() ? std::string("(root)") : std::string(path)) + ": " + std::string(what);
    if (log_) engine::Log::Error(line);
    errors_.push_back(std::move(line));
}

// The result points into the caller's document, so it is usable only while that document lives
// unchanged. A member holding JSON null counts as found; the typed read then reports it.
const json* JsonReader::Member(const json& object, std::string_view path, std::string_view key,
                               bool required) {
    // This is reported even when the member is optional: `required` only excuses an absent key.
    if (!object.is_object()) {
        Error(path, "expected an object, found " + std::string(object.type_name()));
        return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Error(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

std::optional<bool> JsonReader::Bool(const json& value, std::string_view path) {
    if (value.is_boolean()) return value.get<bool>();
    Error(path, "expected true or false, found " + std::string(value.type_name()));
    return std::nullopt;
}

std::optional<int> JsonReader::Int(const json& value, std::string_view path) {
    if (value.is_number_integer()) {
        // The library keeps unsigned and signed integers apart, so each is compared in its own
        // type. Read as signed, a value above the int64_t range could turn negative and slip
        // through. 3000000000 is refused here, while 3.0 is stored as a floating-point number and
        // never gets this far.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) return static_cast<int>(value.get<int64_t>());
        Error(path, "integer out of range: " + engine::BoundedJsonReader::Describe(value));
        return std::nullopt;
    }
    Error(path, "expected an integer, found " +
                    engine::BoundedJsonReader::Describe(value));
    return std::nullopt;
}

std::optional<float> JsonReader::Float(const json& value, std::string_view path) {
    if (value.is_number()) {
        // A double beyond the float range would become an infinity that poisons every transform it reaches.
        const double v = value.get<double>();
        // The range is tested on the double, before narrowing: 1e39 is a finite double but exceeds
        // the float maximum of about 3.4e38.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
        Error(path, "number out of range: " + engine::BoundedJsonReader::Describe(value));
        return std::nullopt;
    }
    Error(path, "expected a number, found " + std::string(value.type_name()));
    return std::nullopt;
}

std::optional<std::string> JsonReader::String(const json& value, std::string_view path) {
    if (value.is_string()) return value.get<std::string>();
    Error(path, "expected a text, found " + std::string(value.type_name()));
    return std::nullopt;
}

std::optional<glm::vec3> JsonReader::Vec3(const json& value, std::string_view path) {
    // A wrong shape gives one error for the whole array; only a component out of float range is
    // reported by its own index, such as "position[1]".
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Error(path, "expected [x, y, z], found " + engine::BoundedJsonReader::Describe(value));
        return std::nullopt;
    }
    // All three are read before the test, so two bad components give two error lines.
    const auto x = Float(value[0], Index(path, 0)), y = Float(value[1], Index(path, 1)),
               z = Float(value[2], Index(path, 2));
    if (!x || !y || !z) return std::nullopt;
    return glm::vec3(*x, *y, *z);
}

std::optional<glm::vec4> JsonReader::Colour(const json& value, std::string_view path) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1, so the form without alpha digits comes out opaque.
            float channels[4] = {0, 0, 0, 1};
            bool ok = true;
            // "#FF8000" has 7 characters and so 3 channels; channel 1 takes characters 3 and 4,
            // "80", which is 8 * 16 + 0 = 128, or about 0.502.
            for (std::size_t c = 0; c < (text.size() - 1) / 2; ++c) {
                const int hi = HexDigit(text[1 + 2 * c]), lo = HexDigit(text[2 + 2 * c]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
        }
    }
    Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + engine::BoundedJsonReader::Describe(value));
    return std::nullopt;
}

bool JsonReader::BoolOr(const json& object, std::string_view path, std::string_view key, bool fallback,
                        bool required) {
    const json* member = Member(object, path, key, required);
    if (!member) return fallback;
    // A present member of the wrong type is logged and then replaced by the fallback, even when it
    // is optional.
    return Bool(*member, Join(path, key)).value_or(fallback);
}

std::string JsonReader::StringOr(const json& object, std::string_view path, std::string_view key,
                                 std::string fallback, bool required) {
    const json* member = Member(object, path, key, required);
    if (!member) return fallback;
    auto text = String(*member, Join(path, key));
    return text ? *text : fallback;
}

glm::vec3 JsonReader::Vec3Or(const json& object, std::string_view path, std::string_view key,
                             glm::vec3 fallback, bool required) {
    const json* member = Member(object, path, key, required);
    if (!member) return fallback;
    return Vec3(*member, Join(path, key)).value_or(fallback);
}

std::string JsonReader::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

std::string JsonReader::Index(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

double ShortestDecimal(float value) {
    char text[32];
    // Without a precision argument, to_chars writes the shortest text that restores the same
    // float; parsing that text as a double gives the neighbour a reader expects.
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    double out = value;
    std::from_chars(text, end, out);
    return out;
}

json Vec3ToJson(const glm::vec3& v) {
    return json::array({ShortestDecimal(v.x), ShortestDecimal(v.y), ShortestDecimal(v.z)});
}

}  // namespace game
