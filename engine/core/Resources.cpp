// A resource path is data (it can come from a content file or a script), so it is checked before it touches
// the file system: no absolute paths, no "..", nothing outside the content folder.
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

// Turns resource paths into files under root_ and loads them in layers: Resolve vets the path and
// finds the file, LoadText reads its bytes, and LoadJson parses them with the kContent setting of
// BoundedJsonReader. Failures come back as empty optionals. Resolve logs a rejected path but not a
// missing file; LoadText logs that one.
Resources::Resources(fs::path contentRoot) : root_(std::move(contentRoot)) {}

fs::path Resources::DefaultRoot(const fs::path& executable) {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("MOSAIC_CONTENT_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    // Symlinks are resolved first, so a program started through a link looks beside the real file,
    // not beside the link.
    const fs::path program = fs::weakly_canonical(executable, ec);
    const fs::path beside = program.parent_path() / "content";
    if (!ec && fs::is_directory(beside, ec)) return beside;
    // Installed: PREFIX/bin/NAME finds PREFIX/share/NAME/content, wherever PREFIX is.
    const fs::path installed = program.parent_path().parent_path() / "share" / program.filename() / "content";
    if (!ec && fs::is_directory(installed, ec)) return installed;
    return fs::path(MOSAIC_SOURCE_DIR) / "content";
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) const {
    const fs::path relative(path);
    // The root name test covers Windows paths such as C:x, which are not absolute yet would
    // replace root_ in the join below.
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) {
        Log::Error("resource path '" + std::string(path) + "' must be relative to the content folder");
        return std::nullopt;
    }
    // Parts are compared whole: "Data/../x" is refused, while a file named "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") {
            Log::Error("resource path '" + std::string(path) + "' may not leave the content folder");
            return std::nullopt;
        }
    std::error_code ec;
    const fs::path base = root_ / relative;
    if (fs::is_regular_file(base, ec)) return base;
    for (std::string_view ext : extensions) {
        fs::path candidate = base;
        // += appends to the name and keeps any suffix already there: "Flag.v2" is tried as
        // "Flag.v2.json".
        candidate += std::string(ext);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // The order matters: if both Items.json and Items.txt exist, "Items" loads the .json file.
    auto file = Resolve(path, {".json", ".txt"});
    if (!file) {
        Log::Error("resource '" + std::string(path) + "' not found under " + root_.string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("resource '" + std::string(path) + "' could not be read");
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    std::string error;
    auto value = BoundedJsonReader::Parse(*text, BoundedJsonReader::kContent, &error);
    if (!value) Log::Error("resource '" + std::string(path) + "' is " + error);
    return value;
}

}  // namespace engine
