// A dump is written to a temporary file and renamed, so a reader never sees half of one.
#include "app/automation/StateDump.h"

#include <fstream>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/World.h"
#include "engine/store/LocalDateTime.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveStore.h"

namespace app {

// Keeps a list of named functions and calls them to describe the world as one JSON object. The
// functions run when a dump is built, not when they are added, so values are those of that moment.
// Build runs all of them, BuildSection only the one asked for, and WriteTo puts Build's result in
// a file. Adding a name that exists replaces its function in place, so the last registration wins.
void StateDump::Add(std::string name, Section section) {
    for (auto& [existing, fn] : sections_)
        if (existing == name) {
            fn = std::move(section);
            return;
        }
    sections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::json StateDump::Build(engine::World& world) const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, section] : sections_) out[name] = section(world);
    return out;
}

nlohmann::json StateDump::BuildSection(engine::World& world, const std::string& name) const {
    // An unknown name gives an empty object, which differs from a known section that returned
    // null: that one keeps its key.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [existing, section] : sections_)
        if (existing == name) out[existing] = section(world);
    return out;
}

bool StateDump::WriteTo(const std::filesystem::path& file, engine::World& world) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // Appending keeps the full name, `state.json` becoming `state.json.tmp`, and the same
    // directory, so the rename stays within one file system.
    temp += ".tmp";
    // A dump shows the player's saves: it is as private as the store.
    engine::PrivateFiles::Prepare(temp);
    {
        // The inner block closes the stream before the rename, so buffered text is written out
        // first and Windows does not refuse to move an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << engine::BoundedJsonReader::DumpSafe(Build(world), 2) << '\n';
        // One test covers both a failed open and a failed write, as either leaves the stream in a
        // failed state.
        if (!out) {
            engine::Log::Error("could not write the state dump to " + file.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        engine::Log::Error("could not write the state dump to " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

namespace {

nlohmann::json WallClockSection(const engine::WallClock& clock) {
    // Read once, so that the local time and the milliseconds describe the same instant.
    const int64_t utc = clock.UtcMilliseconds();
    return {{"local", engine::LocalDateTime::FromUtc(utc).ToIso()},
            {"utcMilliseconds", utc},
            {"utcOffsetSeconds", clock.UtcOffsetSeconds()}};
}

}  // namespace

void AddCoreSections(StateDump& dump) {
    dump.Add("time", [](engine::World& w) {
        return nlohmann::json{{"frame", w.time().frameCount()},
                              {"game", w.time().time()},
                              {"real", w.time().realTime()},
                              {"timeScale", w.time().timeScale()},
                              {"wall", WallClockSection(w.wallClock())}};
    });
    // The parentheses matter: with braces nlohmann may wrap the list in a second array.
    dump.Add("scenes", [](engine::World& w) { return nlohmann::json(w.scenes().loadedBuildIndexes()); });
    dump.Add("save", [](engine::World& w) {
        return w.hasSaves() ? w.saves().DumpAll() : nlohmann::json::object();
    });
    dump.Add("prefs", [](engine::World& w) {
        nlohmann::json out = nlohmann::json::object();
        if (w.hasPrefs())
            for (const auto& [key, value] : w.prefs().All()) out[key] = value;
        return out;
    });
    dump.Add("log", [](engine::World&) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& line : engine::Log::Recent())
            out.push_back({{"level", engine::Log::LevelName(line.level)}, {"text", line.text}});
        return out;
    });
}

}  // namespace app
