// The one reader of JSON that comes from outside the program (saves, content, scripts, fetched values): a
// size and a nesting limit are checked before the parser sees the text, every parser exception ends here, and
// a failure is described by where and what went wrong, never by echoing the text.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class BoundedJsonReader {
  public:
    struct Limits {
        std::size_t maxBytes;
        int maxDepth;  // arrays and objects inside one another
    };
    static constexpr Limits kSave{16u << 20, 256};     // one value of the save store
    static constexpr Limits kContent{64u << 20, 256};  // a content file: templates, catalogues, texts
    static constexpr Limits kScript{64u << 10, 64};    // a value written in an automation script
    static constexpr Limits kRemote{1u << 20, 64};     // a fetched remote-config template

    // The parsed value, or nothing with `error` (when given) saying why in a short line such as
    // "not valid JSON at byte 17" or "nested deeper than 256 at byte 2049", worded to follow "is".
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits,
                                               std::string* error = nullptr);
    // Parse of a whole file; a file over the size limit is refused before it is read.
    static std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, const Limits& limits,
                                                   std::string* error = nullptr);

    // How deeply arrays and objects nest in `text` (strings skipped), counting no further than `stopAt`;
    // `where` gets the byte at which `stopAt` was passed.
    static int Depth(std::string_view text, int stopAt, std::size_t* where = nullptr);
    // A short word for a value in an error line ("an object", "a text", "the number 3"): never its content.
    static std::string Describe(const nlohmann::json& value);
    // `text` fit for a log line: bytes that are not UTF-8 become U+FFFD, control characters escapes.
    static std::string Printable(std::string_view text);
    // Serialises any value without throwing: bytes that are not UTF-8 become U+FFFD.
    static std::string DumpSafe(const nlohmann::json& value, int indent = -1);
};

}  // namespace engine
