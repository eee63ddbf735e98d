// Authored content by resource path ("Data/DataAsset", "PrefabModelBall/Flag_USA") under the content folder.
// Paths are relative and may not leave the folder. Parsed resources are cached per type and path.
#pragma once
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);

    // The content folder of this program: $MOSAIC_CONTENT_DIR, else `content/` beside the executable, else
    // an installed program's `../share/NAME/content` (NAME: the executable's), else the source tree's.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

    const std::filesystem::path& root() const { return root_; }
    // The file for a path, trying it as given and then with each extension (".json" for data).
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions = {
                                                     ".json"}) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;   // errors are logged

    // A resource of type T built once by `load` and shared afterwards; null when the load fails.
    template <class T>
    std::shared_ptr<const T> Get(std::string_view path,
                                 const std::function<std::shared_ptr<const T>(const Resources&, std::string_view)>& load) {
        const Key key{std::type_index(typeid(T)), std::string(path)};
        if (auto it = cache_.find(key); it != cache_.end()) return std::any_cast<std::shared_ptr<const T>>(it->second);
        std::shared_ptr<const T> value = load(*this, path);
        if (value) cache_[key] = value;
        return value;
    }
    void ClearCache() { cache_.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path root_;
    std::map<Key, std::any> cache_;
};

}  // namespace engine
