// The key-value save store: every value the game remembers between runs, one row per key in a SQLite file,
// typed values encoded as JSON. Reads come from a copy in memory; writes go to the store's writer thread, so
// that no frame waits for encoding, a lock or the disk (WaitUntilWritten makes them durable).
// A damaged file is salvaged row by row into a fresh one and then moved aside as "<file>.corrupt-<time>"; a
// row that cannot be decoded is kept, bytes as they were, under "undecodable/<key>/<time>" before anything
// can overwrite it. A file of a newer version, or one that cannot be written, is read and left unchanged.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/store/LocalDateTime.h"

namespace engine {

class SqliteDatabase;

class SaveStore {
public:
    // The type names kept beside each value; a load of another type is an error that yields the default.
    enum class Type { Bool, Int, Long, Double, Float, Text, DateTime, Json };

    // Opens (or creates) the store at `file`; ":memory:" keeps it in memory (tests). Never fails: a file
    // that cannot be used is moved aside or, when even that fails, the store runs in memory with an error.
    // `clock` names the moved-aside file.
    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& file,
                                           const WallClock& clock = WallClock::Machine());
    // $XDG_DATA_HOME/mosaic3d, else ~/.local/share/mosaic3d.
    static std::filesystem::path DefaultDirectory();
    static constexpr const char* kFileName = "save.db";
    // Rows kept because they could not be decoded; never read as values, never overwritten.
    static constexpr std::string_view kKeptPrefix = "undecodable/";

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool KeyExists(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;  // the type the key is stored as; none when absent
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;                 // sorted
    nlohmann::json DumpAll() const;                        // {key: decoded value}, once all is written
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const;                               // false when running in memory only
    bool writable() const;                                 // false when changes of this run are not kept
    // Returns once every save handed over so far has been committed (or has failed, which is logged).
    void WaitUntilWritten() const;

    // The text of a row under `key` that could not be decoded (so KeyExists is false), for salvage.
    std::optional<std::string> UndecodableText(std::string_view key) const;
    // Keeps the row of `key` as it is in the file under a kept name, before a save can replace it: for a
    // value whose reader could use only part of it.
    void KeepCopy(std::string_view key);
    std::vector<std::string> KeptKeys() const;             // sorted, with kKeptPrefix
    // Saves the value `build` makes, on the writer thread: `build` must own what it reads (a snapshot).
    void SaveLater(std::string_view key, std::function<nlohmann::json()> build);

    void Save(std::string_view key, bool value) { Put(key, Type::Bool, value); }
    void Save(std::string_view key, int value) { Put(key, Type::Int, value); }
    void Save(std::string_view key, int64_t value) { Put(key, Type::Long, value); }
    void Save(std::string_view key, double value) { Put(key, Type::Double, value); }
    void Save(std::string_view key, float value) { Put(key, Type::Float, value); }
    void Save(std::string_view key, std::string_view value) { Put(key, Type::Text, std::string(value)); }
    void Save(std::string_view key, const char* value) { Save(key, std::string_view(value ? value : "")); }
    void Save(std::string_view key, const std::string& value) { Save(key, std::string_view(value)); }
    void Save(std::string_view key, const LocalDateTime& value) { Put(key, Type::DateTime, value.ToIso()); }
    void Save(std::string_view key, const nlohmann::json& value) { Put(key, Type::Json, value); }
    // Any object graph with to_json/from_json is saved as JSON.
    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<T, std::string_view>)
    void Save(std::string_view key, const T& value) {
        Put(key, Type::Json, nlohmann::json(value));
    }

    // Load(key): the key must exist; when it does not, or holds another type, an error is logged and T{}
    // returned. Load(key, default): `default` when the key is absent (an error too when the type differs).
    template <class T>
    T Load(std::string_view key) const {
        return LoadOr<T>(key, T{}, true);
    }
    template <class T>
    T Load(std::string_view key, const T& fallback) const {
        return LoadOr<T>(key, fallback, false);
    }
    std::string Load(std::string_view key, const char* fallback) const {
        return Load<std::string>(key, std::string(fallback));
    }

private:
    friend class PrefStore;
    struct Impl;
    explicit SaveStore(std::unique_ptr<Impl> impl, std::filesystem::path file);

    void Put(std::string_view key, Type type, nlohmann::json value);
    void LogBackgroundErrors() const;
    // The stored value of `key` when it exists with `type`; logs a mismatch (and a missing key if `required`).
    const nlohmann::json* Find(std::string_view key, Type type, bool required) const;

    static void ReportUndecodable(std::string_view key, const char* what);

    // The preference table, for PrefStore: its rows as read at Open, and a flush of its changes in one
    // transaction (`changes`: key -> deleted). False, with an error logged, when the write failed.
    using PrefMap = std::map<std::string, int, std::less<>>;
    const PrefMap& StoredPrefs() const;
    bool WritePrefs(const PrefMap& values, const std::map<std::string, bool, std::less<>>& changes);

    template <class T>
    T LoadOr(std::string_view key, const T& fallback, bool required) const;

    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
};

template <class T>
T SaveStore::LoadOr(std::string_view key, const T& fallback, bool required) const {
    Type type = Type::Json;
    if constexpr (std::is_same_v<T, bool>) type = Type::Bool;
    else if constexpr (std::is_same_v<T, int>) type = Type::Int;
    else if constexpr (std::is_same_v<T, int64_t>) type = Type::Long;
    else if constexpr (std::is_same_v<T, double>) type = Type::Double;
    else if constexpr (std::is_same_v<T, float>) type = Type::Float;
    else if constexpr (std::is_same_v<T, std::string>) type = Type::Text;
    else if constexpr (std::is_same_v<T, LocalDateTime>) type = Type::DateTime;
    const nlohmann::json* stored = Find(key, type, required);
    if (!stored) return fallback;
    try {
        if constexpr (std::is_same_v<T, LocalDateTime>) {
            if (auto parsed = LocalDateTime::FromIso(stored->get<std::string>())) return *parsed;
            throw std::runtime_error("malformed date-time");
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            return *stored;
        } else {
            return stored->get<T>();
        }
    } catch (const std::exception& e) {
        ReportUndecodable(key, e.what());
        return fallback;
    }
}

}  // namespace engine
