// The state dump: one JSON object whose sections are filled by the parts of the program that own the state.
// Sections are added once at start-up; their names and fields are documented in docs/automation.md.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

class StateDump {
public:
    using Section = std::function<nlohmann::json(engine::World&)>;

    void Add(std::string name, Section section);
    nlohmann::json Build(engine::World& world) const;
    // Only the section `name` (an empty object without it): what `expect` and `until` read, since they look
    // at one section and building every section each frame is most of a scripted run's time.
    nlohmann::json BuildSection(engine::World& world, const std::string& name) const;
    bool WriteTo(const std::filesystem::path& file, engine::World& world) const;   // logs on failure

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

// time, scenes, save, prefs and log.
void AddCoreSections(StateDump& dump);

}  // namespace app
