// The limits are checked by a scan of the text before parsing, so that a hostile file costs one pass and
// never the parser's memory or a later recursive walk of a value nested a hundred thousand deep.
#include "engine/core/BoundedJsonReader.h"

#include "engine/core/JsonStringState.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
using nlohmann::json;

// Turns untrusted JSON text into a value or a short reason for refusal. A file's size is checked
// on disk, then its text goes down the same path as text already in memory: size, bracket depth,
// and only then the parser. The depth scan stops at the first bracket past the limit, so its
// result is at most one more than that limit. The remaining functions word values for messages and
// logs.
int BoundedJsonReader::Depth(std::string_view text, int stopAt, std::size_t* where) {
    int depth = 0, deepest = 0;
    JsonStringState strings;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!strings.Outside(c)) continue;
        if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > stopAt) {
                if (where) *where = i;
                return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer with nothing open is ignored here, and "[" closed by "}" still counts as
            // closed; the parser rejects both. With stopAt 1, "[[1]]" stops at byte 1 and returns
            // 2.
            --depth;
        }
    }
    return deepest;
}

std::optional<json> BoundedJsonReader::Parse(std::string_view text, const Limits& limits,
                                             std::string* error) {
    auto fail = [error](std::string why) -> std::optional<json> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The size comes first because the depth scan reads every byte of an acceptable text.
    if (text.size() > limits.maxBytes)
        return fail("larger than " + std::to_string(limits.maxBytes) + " bytes (" +
                    std::to_string(text.size()) + ")");
    std::size_t deepAt = 0;
    if (Depth(text, limits.maxDepth, &deepAt) > limits.maxDepth)
        return fail("nested deeper than " + std::to_string(limits.maxDepth) + " at byte " +
                    std::to_string(deepAt));
    // The specific handlers must precede json::exception, their base class, or it would take their
    // errors and the byte position would be lost.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser's own message quotes the bytes it last read, which may be anything.
        return fail("not valid JSON at byte " + std::to_string(e.byte));
    } catch (const json::out_of_range&) {
        return fail("not valid JSON: a number out of range");
    } catch (const json::exception&) {
        return fail("not valid JSON");
    } catch (const std::bad_alloc&) {
        return fail("too large to read");
    }
}

std::optional<json> BoundedJsonReader::ParseFile(const std::filesystem::path& file, const Limits& limits,
                                                 std::string* error) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (error) *error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > limits.maxBytes) {
        if (error)
            *error =
                "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(size) + ")";
        return std::nullopt;
    }
    // Binary mode keeps line endings as stored, so byte positions in errors match the file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        if (error) *error = "cannot be read";
        return std::nullopt;
    }
    // Parse measures the text again, which catches a file that grew after its size was taken.
    return Parse(text.str(), limits, error);
}

std::string BoundedJsonReader::Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "the number " + value.dump();
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return std::string(value.type_name());
    }
}

std::string BoundedJsonReader::Printable(std::string_view text) {
    // Dumping as a JSON string does the escaping, and the outer quotes are then cut off. Quotes
    // and backslashes inside stay escaped: a"b becomes a\"b.
    const std::string quoted = DumpSafe(json(std::string(text)));
    return quoted.substr(1, quoted.size() - 2);
}

std::string BoundedJsonReader::DumpSafe(const json& value, int indent) {
    // The default error handler throws on invalid UTF-8; replace does not. The false leaves valid
    // non-ASCII characters unescaped, and a negative indent gives one line.
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace engine
