// The store keeps every value in memory and mirrors each change into its file at once. A change that cannot
// be written stays in memory and rides along with the next write, so a full disk costs nothing but the file.
#include "engine/store/SaveStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Log.h"
#include "engine/store/SaveFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTypeNames[] = {"bool", "int", "long", "double", "float", "text", "datetime", "json"};

const char* TypeName(SaveStore::Type type) {
    return kTypeNames[static_cast<int>(type)];
}

std::optional<SaveStore::Type> TypeFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
        if (name == kTypeNames[i]) return static_cast<SaveStore::Type>(i);
    }
    return std::nullopt;
}

bool IntegerFits(const nlohmann::json& value, int64_t lo, int64_t hi) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(hi);
    const auto v = value.get<int64_t>();
    return v >= lo && v <= hi;
}

// Whether a value read from the file is one that a load of `type` can return.
bool Fits(SaveStore::Type type, const nlohmann::json& value) {
    using T = SaveStore::Type;
    switch (type) {
        case T::Bool:
            return value.is_boolean();
        case T::Int:
            return IntegerFits(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        case T::Long:
            return IntegerFits(value, std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max());
        case T::Double:
        case T::Float:
            return value.is_number();
        case T::Text:
            return value.is_string();
        case T::DateTime:
            return value.is_string() && LocalDateTime::FromIso(value.get<std::string>()).has_value();
        case T::Json:
            return true;
    }
    return false;
}

std::string Quoted(std::string_view key) {
    return "save key '" + std::string(key) + "'";
}

std::string TimeStamp(const WallClock& clock) {
    const LocalDateTime now = LocalDateTime::Now(clock);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Renames the file and the log files beside it, which belong to it, out of the way. A log left beside a
// new file would be replayed into it, so a log that cannot be moved must at least be removed.
bool MoveAside(const fs::path& file, const WallClock& clock, fs::path& movedTo, std::string& error) {
    const std::string stamp = ".corrupt-" + TimeStamp(clock);
    std::error_code ec;
    movedTo = WithSuffix(file, stamp);
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(WithSuffix(movedTo, "-wal"), ec); ++n) {
        movedTo = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    fs::rename(file, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, side);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(movedTo, side), ec);
        if (ec && !fs::remove(from, ec)) {
            error = from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

struct SaveStore::Impl {
    struct Entry {
        Type type;
        nlohmann::json value;
    };

    std::unique_ptr<SaveFile> file;  // null only when not even a database in memory could be made
    bool persistent = false;
    std::map<std::string, Entry, std::less<>> values;
    PrefMap prefs;
    std::set<std::string, std::less<>> unwritten;  // changed keys whose last write failed

    void Load(SaveFile::OpenResult& opened, const fs::path& path);
    void LogBackgroundErrors();
    // Writes `key` and every earlier change that failed, in one transaction. `text` is the key's encoding.
    void Write(std::string_view key, const std::string* text, const fs::path& path);
};

void SaveStore::Impl::Load(SaveFile::OpenResult& opened, const fs::path& path) {
    file = std::move(opened.file);
    for (SaveFile::SaveRow& row : opened.saves) {
        // One unreadable row costs its own key, never the rest of the player's progress.
        const std::optional<Type> type = TypeFromName(row.type);
        std::optional<nlohmann::json> parsed = BoundedJsonReader::Parse(row.value, BoundedJsonReader::kSave);
        if (!type || !parsed || !Fits(*type, *parsed)) {
            Log::Error(Quoted(row.key) + " in " + path.string() + " cannot be decoded (type '" + row.type +
                       "'); it is ignored and reads give its default");
            continue;
        }
        values.emplace(std::move(row.key), Entry{*type, std::move(*parsed)});
    }
    for (const SaveFile::PrefRow& row : opened.prefs) {
        if (!row.isInteger || row.value < std::numeric_limits<int>::min() ||
            row.value > std::numeric_limits<int>::max()) {
            Log::Error("preference '" + row.key + "' in " + path.string() + " is not an int; it is ignored");
            continue;
        }
        prefs.emplace(row.key, static_cast<int>(row.value));
    }
}

void SaveStore::Impl::LogBackgroundErrors() {
    if (!file) return;
    for (const std::string& error : file->TakeBackgroundErrors()) Log::Error(error);
}

void SaveStore::Impl::Write(std::string_view key, const std::string* text, const fs::path& path) {
    if (auto it = unwritten.find(key); it == unwritten.end()) unwritten.emplace(key);
    if (!file) {
        unwritten.clear();
        return;
    }
    LogBackgroundErrors();
    bool ok = file->Begin();
    for (auto k = unwritten.begin(); ok && k != unwritten.end(); ++k) {
        const auto entry = values.find(*k);
        if (entry == values.end()) {
            ok = file->DeleteSave(*k);
        } else {
            const std::string retried = (*k == key && text) ? std::string() : entry->second.value.dump();
            ok = file->PutSave(*k, TypeName(entry->second.type), (*k == key && text) ? *text : retried);
        }
    }
    ok = ok && file->Commit();
    if (!ok) {
        const std::string error = file->LastError();
        file->Rollback();
        Log::Error(Quoted(key) + " could not be written to " + path.string() + " (" + error +
                   "); it is kept for this run and written with the next save that succeeds");
        return;
    }
    unwritten.clear();
}

std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& file, const WallClock& clock) {
    auto impl = std::make_unique<Impl>();
    auto inMemory = [&impl, &file]() {
        SaveFile::OpenResult opened = SaveFile::Open(":memory:");
        if (!opened.file) Log::Error("save store: no database even in memory (" + opened.reason + ")");
        impl->Load(opened, file);
        return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl), file));
    };
    if (file == ":memory:") return inMemory();

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("save folder " + file.parent_path().string() + " cannot be created (" + ec.message() +
                   "); progress of this run is kept in memory only");
        return inMemory();
    }
    SaveFile::OpenResult opened = SaveFile::Open(file.string());
    if (opened.failure == SaveFile::Failure::Damaged) {
        fs::path movedTo;
        std::string error;
        if (!MoveAside(file, clock, movedTo, error)) {
            Log::Error("save file " + file.string() + " is unusable (" + opened.reason +
                       ") and cannot be moved aside (" + error +
                       "); progress of this run is kept in memory only");
            return inMemory();
        }
        Log::Error("save file " + file.string() + " is unusable (" + opened.reason + "); moved aside to " +
                   movedTo.string() + " and starting with an empty store");
        opened = SaveFile::Open(file.string());
    }
    if (!opened.file) {
        Log::Error("save file " + file.string() + " cannot be used (" + opened.reason +
                   "); progress of this run is kept in memory only");
        return inMemory();
    }
    impl->Load(opened, file);
    impl->persistent = true;
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl), file));
}

fs::path SaveStore::DefaultDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "mosaic3d";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/mosaic3d";
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        return fs::path(user->pw_dir) / ".local/share/mosaic3d";
    return fs::path("mosaic3d");
}

SaveStore::SaveStore(std::unique_ptr<Impl> impl, fs::path file)
    : impl_(std::move(impl)), file_(std::move(file)) {}

SaveStore::~SaveStore() {
    impl_->LogBackgroundErrors();
}

bool SaveStore::persistent() const {
    return impl_->persistent;
}

bool SaveStore::KeyExists(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

std::optional<SaveStore::Type> SaveStore::TypeOf(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second.type;
}

void SaveStore::DeleteKey(std::string_view key) {
    // Deleting an absent key still reaches the file: it may hold a row that could not be decoded.
    if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
    impl_->Write(key, nullptr, file_);
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->values.size());
    for (const auto& [key, entry] : impl_->values) keys.push_back(key);
    return keys;
}

nlohmann::json SaveStore::DumpAll() const {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, entry] : impl_->values) all[key] = entry.value;
    return all;
}

void SaveStore::Put(std::string_view key, Type type, nlohmann::json value) {
    // JSON has no NaN or infinity: written as null, the key would come back undecodable next run.
    if ((type == Type::Double || type == Type::Float) && !std::isfinite(value.get<double>())) {
        Log::Error(Quoted(key) + ": " + value.dump() + " is not a finite number; the value is not saved");
        return;
    }
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        Log::Error(Quoted(key) + " cannot be encoded (" + e.what() + "); the value is not saved");
        return;
    }
    if (auto it = impl_->values.find(key); it != impl_->values.end()) {
        it->second = Impl::Entry{type, std::move(value)};
    } else {
        impl_->values.emplace(std::string(key), Impl::Entry{type, std::move(value)});
    }
    impl_->Write(key, &text, file_);
}

const nlohmann::json* SaveStore::Find(std::string_view key, Type type, bool required) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) {
        if (required) Log::Error(Quoted(key) + " is missing; the default is used");
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Error(Quoted(key) + " is stored as " + TypeName(it->second.type) + ", read as " +
                   TypeName(type) + "; the default is used");
        return nullptr;
    }
    return &it->second.value;
}

void SaveStore::ReportUndecodable(std::string_view key, const char* what) {
    Log::Error(Quoted(key) + " cannot be decoded (" + what + "); the default is used");
}

const SaveStore::PrefMap& SaveStore::StoredPrefs() const {
    return impl_->prefs;
}

bool SaveStore::WritePrefs(const PrefMap& values, const std::map<std::string, bool, std::less<>>& changes) {
    auto apply = [&](PrefMap& target) {
        for (const auto& [key, deleted] : changes) {
            const auto value = values.find(key);
            if (deleted || value == values.end()) {
                target.erase(key);
            } else {
                target[key] = value->second;
            }
        }
    };
    SaveFile* file = impl_->file.get();
    if (!file) {
        apply(impl_->prefs);
        return true;
    }
    impl_->LogBackgroundErrors();
    bool ok = file->Begin();
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto value = values.find(it->first);
        ok = (it->second || value == values.end()) ? file->DeletePref(it->first)
                                                   : file->PutPref(it->first, value->second);
    }
    ok = ok && file->Commit();
    if (!ok) {
        const std::string error = file->LastError();
        file->Rollback();
        Log::Error("preferences could not be written to " + file_.string() + " (" + error +
                   "); they are written with the next flush that succeeds");
        return false;
    }
    apply(impl_->prefs);
    return true;
}

}  // namespace engine
