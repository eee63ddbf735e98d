// Each target goes in where the program's own input goes in: the bounded reader first, then the decoder,
// exactly as a file from disk would.
#include "fuzzers/FuzzTargets.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/automation/CommandRegistry.h"
#include "app/automation/GameplayCommands.h"
#include "app/automation/Script.h"
#include "app/automation/ScreenCommands.h"
#include "app/automation/ServiceCommands.h"
#include "app/frontend/FrontEndCommands.h"
#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/data/DataAllModel.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelTemplate.h"
#include "game/data/TemplatePreparer.h"
#include "game/tools/VoxFile.h"

namespace fuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

void FuzzRecord(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Text(data, size);
    game::JsonReader reader("fuzz", false);
    // As the game reads it: whole when it parses, else by salvage.
    if (auto value = engine::BoundedJsonReader::Parse(text, engine::BoundedJsonReader::kSave)) {
        const game::DataAllModel record = game::DataAllModel::FromJson(*value, reader);
        (void)record.Snapshot()->ToJson().dump();
    } else {
        (void)game::DataAllModel::Salvage(text, reader).Snapshot()->ToJson().dump();
    }
    engine::Log::Clear();
}

void FuzzTemplate(const std::uint8_t* data, std::size_t size) {
    auto value = engine::BoundedJsonReader::Parse(Text(data, size), engine::BoundedJsonReader::kContent);
    if (!value) return;
    game::JsonReader prepared("fuzz", false);
    if (auto model = game::ModelTemplate::FromJson(*value, 20, prepared)) (void)model->ToText();
    game::JsonReader unprepared("fuzz", false);
    if (auto model = game::TemplatePreparer::Prepare(*value, unprepared)) (void)model->ToText();
    engine::Log::Clear();
}

void FuzzVox(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)game::VoxFile::Parse(std::span<const std::uint8_t>(data, size), error);
}

void FuzzScript(const std::uint8_t* data, std::size_t size) {
    static const app::CommandRegistry* registry = [] {
        auto* r = new app::CommandRegistry;
        app::AddCoreCommands(*r);
        app::AddFrontEndCommands(*r);
        app::AddGameplayCommands(*r);
        app::AddScreenCommands(*r);
        app::AddServiceCommands(*r);
        return r;
    }();
    std::string error;
    if (auto script = app::ParseScript("fuzz.script", std::string(Text(data, size)), error))
        (void)registry->Check(*script);
}

namespace {

// The store target's data folder: one per process, in memory where the machine has /dev/shm, emptied before
// each run and removed when the process ends, so that millions of runs leave nothing behind. A process that
// was interrupted or crashed ends without removing its folder: the next one removes it.
class ScratchFolder {
public:
    ScratchFolder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        RemoveFoldersOfEndedProcesses(base);
        // mkdtemp makes a new folder of our own, 0700, never one another user left under the name.
        std::string name = (base / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder in " + base.string());
        path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder as a fresh run finds it: empty, also of the files a salvage moved aside.
    const std::filesystem::path& Emptied() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return path_;
    }

private:
    static constexpr std::string_view kPrefix = "mosaic-fuzz-store-";

    static void RemoveFoldersOfEndedProcesses(const std::filesystem::path& base) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kPrefix, 0) != 0) continue;
            const char* digits = name.c_str() + kPrefix.size();
            pid_t pid = 0;
            const auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), pid);
            if (error != std::errc() || end == digits || pid <= 0) continue;
            if (::kill(pid, 0) == -1 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
        }
    }

    std::filesystem::path path_;
};

}  // namespace

void FuzzStore(const std::uint8_t* data, std::size_t size) {
    // Each connection's page cache is its own allocations, page by page, rather than one block carved up: the
    // sanitizer then sees each page, and a run no longer maps and faults in a fresh block of its own.
    static const bool pagesOneByOne = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)pagesOneByOne;
    static const ScratchFolder folder;
    const auto file = folder.Emptied() / "save.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = engine::SaveStore::Open(file);
        (void)engine::BoundedJsonReader::DumpSafe(store->DumpAll());
        store->Save("Coin", 1);
    }
    engine::Log::Clear();
}

Target TargetNamed(std::string_view name) {
    if (name == "record") return FuzzRecord;
    if (name == "template") return FuzzTemplate;
    if (name == "vox") return FuzzVox;
    if (name == "script") return FuzzScript;
    if (name == "store") return FuzzStore;
    return nullptr;
}

}  // namespace fuzz
