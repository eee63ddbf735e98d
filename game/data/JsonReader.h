// Typed reads of content files and saved values. Every problem is logged as one error line
// "<file>: <path>: <what>" and the caller gets nothing back (std::nullopt) to replace by its safe default.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace game {

class JsonReader {
  public:
    explicit JsonReader(std::string file, bool logErrors = true) : file_(std::move(file)), log_(logErrors) {}
    ~JsonReader();  // logs how many errors were not logged one by one
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The first kKeptErrors errors are kept (and logged); later ones are only counted.
    static constexpr std::size_t kKeptErrors = 100;
    void Error(std::string_view path, std::string_view what);
    const std::vector<std::string>& errors() const { return errors_; }
    std::size_t errorCount() const { return count_; }
    const std::string& file() const { return file_; }

    // The member `key` of `object` at `path` ("parts[2]"); null (with an error when `required`) when the
    // object lacks it. An `object` that is not an object is an error too.
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view path, std::string_view key,
                                 bool required = true);
    // Each returns the value when it has the type; otherwise an error at `path`.
    std::optional<bool> Bool(const nlohmann::json& value, std::string_view path);
    std::optional<int> Int(const nlohmann::json& value, std::string_view path);  // an integer that fits int
    std::optional<float> Float(const nlohmann::json& value, std::string_view path);
    std::optional<std::string> String(const nlohmann::json& value, std::string_view path);
    std::optional<glm::vec3> Vec3(const nlohmann::json& value, std::string_view path);    // [x, y, z]
    std::optional<glm::vec4> Colour(const nlohmann::json& value, std::string_view path);  // "#RRGGBB[AA]"

    // Member + typed read in one step, with `fallback` for a missing or mistyped member.
    bool BoolOr(const nlohmann::json& object, std::string_view path, std::string_view key, bool fallback,
                bool required = true);
    std::string StringOr(const nlohmann::json& object, std::string_view path, std::string_view key,
                         std::string fallback, bool required = true);
    glm::vec3 Vec3Or(const nlohmann::json& object, std::string_view path, std::string_view key,
                     glm::vec3 fallback, bool required = true);

    static std::string Join(std::string_view path, std::string_view key);  // "a" + "b" -> "a.b"
    static std::string Index(std::string_view path, std::size_t index);    // "a" + 2 -> "a[2]"

  private:
    std::string file_;
    bool log_;
    std::vector<std::string> errors_;
    std::size_t count_ = 0;
};

nlohmann::json Vec3ToJson(const glm::vec3& v);
// The shortest decimal that reads back as the same float, so that 1.35f is written 1.35 and not
// 1.350000023841858: files stay readable and nothing is lost.
double ShortestDecimal(float value);

}  // namespace game
