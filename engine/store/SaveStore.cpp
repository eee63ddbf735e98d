// The store keeps every value in memory and hands each change to its writer at once. A change that cannot
// be written stays in memory and rides along with the next write, so a full disk costs nothing but the file.
#include "engine/store/SaveStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/ErrorTally.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveWriter.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Decodes the rows of a save file into maps in memory, answers reads from those maps and passes
// changes on to a SaveWriter. Open settles on the file itself, a fresh file filled from a damaged
// one, or a database in memory; loading, starting the writer and keeping undecodable rows then
// follow in that order. A change updates the maps first and is then handed to the writer, which
// exists only when the database accepts writes. A value given to SaveLater is shared by the map
// and the writer, and whichever needs it first builds it.
constexpr const char* kTypeNames[] = {"bool", "int", "long", "double", "float", "text", "datetime", "json"};

// The enum's number is the index into kTypeNames, so both must keep the same order. These names
// are stored in the file: renaming one would make existing rows of that type undecodable.
const char* TypeName(SaveStore::Type type) {
    return kTypeNames[static_cast<int>(type)];
}

// An unknown name gives nullopt, which Load treats like a value that cannot be parsed.
std::optional<SaveStore::Type> TypeFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
        if (name == kTypeNames[i]) return static_cast<SaveStore::Type>(i);
    }
    return std::nullopt;
}

// The unsigned case is compared as unsigned, because a conversion to int64_t could wrap:
// 18446744073709551615 would turn into -1 and pass. It needs no check against lo, but hi must not
// be negative. For an int, 3000000000 is above 2147483647 and is refused, while as a long it fits.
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
        // is_number accepts integers as well, so a stored 3 is a valid double.
        case T::Double:
        case T::Float:
            return value.is_number();
        case T::Text:
            return value.is_string();
        case T::DateTime:
            // A date is stored as a string, so its text must also parse; otherwise the row counts
            // as undecodable.
            return value.is_string() && LocalDateTime::FromIso(value.get<std::string>()).has_value();
        case T::Json:
            return true;
    }
    return false;
}

std::string Quoted(std::string_view key) {
    return "save key '" + std::string(key) + "'";
}

// Gives local time to the second, such as "20261223-131239". Two calls within one second give the
// same text, so callers add a number when the name is already taken.
std::string TimeStamp(const WallClock& clock) {
    const LocalDateTime now = LocalDateTime::Now(clock);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

// Appends to the file name itself, where the / operator would add a path component: "a.db" with
// "-wal" becomes "a.db-wal".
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
    // Takes the first free name: the bare stamp, then "-2", "-3" and so on. The log's name is
    // tested too, since a rename would silently replace a log left there by an earlier move.
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(WithSuffix(movedTo, "-wal"), ec); ++n) {
        movedTo = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    // The file itself goes first, so when this fails its log files are still beside it.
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

// A value saved with SaveLater: built once, by the writer or by a read that comes first.
class DeferredValue {
public:
    explicit DeferredValue(std::function<nlohmann::json()> build) : build_(std::move(build)) {}
    // The writer thread and a reading thread may call this at the same time: one builds while the
    // other waits, and both then see the same finished value. If build_ throws, the exception
    // reaches the caller and the flag stays unset, so the next call tries again.
    const nlohmann::json& Get() {
        std::call_once(once_, [this] {
            value_ = build_();
            // Frees whatever the function captured, and is reached only after a build that
            // succeeded, so a retry still has its function.
            build_ = nullptr;
        });
        return value_;
    }

private:
    std::once_flag once_;
    std::function<nlohmann::json()> build_;
    nlohmann::json value_;
};

struct SaveStore::Impl {
    struct Entry {
        Type type;
        nlohmann::json value;
        std::shared_ptr<DeferredValue> deferred;  // set until a read on this thread takes the built value
        // The built value is copied, not moved, because the writer may still be encoding the
        // shared one. Later reads use the entry's own copy and no longer touch the shared object.
        const nlohmann::json& Value() {
            if (deferred) {
                value = deferred->Get();
                deferred.reset();
            }
            return value;
        }
    };

    std::unique_ptr<SaveFile> file;  // null only when not even a database in memory could be made
    // Tells whether the store stands on the file at its path, not whether it can write: a file
    // opened read-only is persistent but not writable, and a database in memory is the reverse.
    bool persistent = false;
    bool writable = false;
    std::map<std::string, Entry, std::less<>> values;
    std::map<std::string, std::string, std::less<>> undecodable;  // key -> text as in the file
    // Names of the kept copies, both those found at Open and those added since, so that a new copy
    // never takes a name in use.
    std::set<std::string, std::less<>> kept;
    // The preferences as of the last successful flush; a failed one leaves them unchanged.
    PrefMap prefs;
    std::unique_ptr<SaveWriter> writer;  // after `file`, which it writes: it ends first

    void Load(SaveFile::OpenResult& opened, const fs::path& path);
    void KeepUndecodable(const std::vector<SaveFile::SaveRow>& rows, const fs::path& path);
    // With no file or a read-only one, writer stays null. The methods that change the store test
    // for that and then work on the maps alone.
    void StartWriter() {
        if (file && !file->readOnly()) {
            writable = true;
            writer = std::make_unique<SaveWriter>(*file);
        }
    }
    void LogBackgroundErrors();
    fs::path path_;
    const WallClock* clock = nullptr;  // names kept rows and moved files
};

// Sorts each save row into kept, undecodable or values. Only a decoded row has its key moved out;
// kept rows must stay whole in `opened`, because KeepUndecodable reads their keys and texts
// afterwards.
void SaveStore::Impl::Load(SaveFile::OpenResult& opened, const fs::path& path) {
    file = std::move(opened.file);
    ErrorTally tally;
    for (SaveFile::SaveRow& row : opened.saves) {
        // Kept copies are not values, so they do not show up in Keys or KeyExists.
        if (std::string_view(row.key).substr(0, kKeptPrefix.size()) == kKeptPrefix) {
            kept.insert(row.key);
            continue;
        }
        // One unreadable row costs its own key, never the rest of the player's progress.
        const std::optional<Type> type = TypeFromName(row.type);
        std::optional<nlohmann::json> parsed = BoundedJsonReader::Parse(row.value, BoundedJsonReader::kSave);
        if (!type || !parsed || !Fits(*type, *parsed)) {
            tally.Note("undecodable save", Quoted(BoundedJsonReader::Printable(row.key)) + " in " + path.string() +
                                               " cannot be decoded (type '" + BoundedJsonReader::Printable(row.type) +
                                               "'); it is kept as it was and reads give its default");
            // The raw text serves UndecodableText, and KeepUndecodable compares it with the copies
            // made earlier.
            undecodable[row.key] = row.value;
            continue;
        }
        values.emplace(std::move(row.key), Entry{*type, std::move(*parsed), nullptr});
    }
    for (const SaveFile::PrefRow& row : opened.prefs) {
        // The file holds 64-bit integers but preferences are ints, so 2147483648, one past the
        // largest int, is ignored.
        if (!row.isInteger || row.value < std::numeric_limits<int>::min() ||
            row.value > std::numeric_limits<int>::max()) {
            tally.Note("bad preference", "preference '" + BoundedJsonReader::Printable(row.key) + "' in " +
                                             path.string() + " is not an int; it is ignored");
            continue;
        }
        prefs.emplace(row.key, static_cast<int>(row.value));
    }
}

// Copies each undecodable row to a kept name, so that a later save or delete under its own key
// does not lose the text. It must run after Load, which fills both sets, and after StartWriter.
// With no writer the row cannot be overwritten, so no copy is needed.
void SaveStore::Impl::KeepUndecodable(const std::vector<SaveFile::SaveRow>& rows, const fs::path& path) {
    if (!writer) return;
    // A row still undecodable from an earlier run already has its copy.
    std::map<std::string, std::string, std::less<>> keptTexts;
    for (const SaveFile::SaveRow& row : rows)
        if (kept.count(row.key)) keptTexts.emplace(row.key, row.value);
    const std::string stamp = TimeStamp(*clock);
    ErrorTally tally;
    for (const auto& [key, text] : undecodable) {
        const std::string prefix = std::string(kKeptPrefix) + key + "/";
        bool already = false;
        // Both the key and the text must match. If the key has gone bad again with different text,
        // it gets another copy.
        for (const auto& [keptKey, keptText] : keptTexts)
            already = already || (keptKey.rfind(prefix, 0) == 0 && keptText == text);
        if (already) continue;
        std::string name = prefix + stamp;
        for (int n = 2; kept.count(name); ++n) name = prefix + stamp + "-" + std::to_string(n);
        // Handed over while Open is still running, before a caller has a store through which to
        // overwrite the row.
        writer->Copy(key, name);
        kept.insert(name);
        tally.Note("kept save", Quoted(BoundedJsonReader::Printable(key)) + " in " + path.string() + " is kept as '" +
                                    BoundedJsonReader::Printable(name) + "'");
    }
}

// Brings errors collected in the background to the calling thread and logs them there. Changes to
// the store call it, so a failed write is usually reported at the next change.
void SaveStore::Impl::LogBackgroundErrors() {
    if (!file) return;
    for (const std::string& error : file->TakeBackgroundErrors()) Log::Error(error);
    if (writer)
        for (const std::string& error : writer->TakeErrors())
            Log::Error(error + " to " + path_.string() +
                       "; what was saved is kept for this run and written with the next save that succeeds");
}

// Each path returns a store. In the worst case not even a database in memory exists; file and
// writer are then null and the maps serve this run alone.
std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& file, const WallClock& clock) {
    auto impl = std::make_unique<Impl>();
    impl->path_ = file;
    // Only the address is kept and KeepCopy reads the clock later, so the clock must outlive the
    // store.
    impl->clock = &clock;
    // The order matters: StartWriter needs the file that Load takes over, and KeepUndecodable
    // needs the writer and the sets Load filled. It can run only once, since it moves impl into
    // the store.
    auto finish = [&impl, &file](SaveFile::OpenResult& opened, bool persistent) {
        impl->Load(opened, file);
        impl->persistent = persistent;
        impl->StartWriter();
        impl->KeepUndecodable(opened.saves, file);
        return std::unique_ptr<SaveStore>(new SaveStore(std::move(impl), file));
    };
    // Keeps what was read of a file that cannot be used, for this run only.
    auto inMemory = [&finish](SaveFile::OpenResult& read) {
        // This database starts empty. The rows already read are placed in its result, so that Load
        // decodes them like rows of a file.
        SaveFile::OpenResult opened = SaveFile::Open(":memory:");
        if (!opened.file) Log::Error("save store: no database even in memory (" + opened.reason + ")");
        opened.saves = std::move(read.saves);
        opened.prefs = std::move(read.prefs);
        return finish(opened, false);
    };
    SaveFile::OpenResult nothing;
    if (file == ":memory:") return inMemory(nothing);

    std::string folderError;
    if (file.has_parent_path() && !PrivateFiles::MakeFolder(file.parent_path(), &folderError)) {
        Log::Error("save folder " + file.parent_path().string() + " cannot be created (" + folderError +
                   "); progress of this run is kept in memory only");
        return inMemory(nothing);
    }
    // SQLite gives its log files the mode of the store, so a private store keeps them private too.
    PrivateFiles::Prepare(file);
    for (const char* side : {"-wal", "-shm"}) PrivateFiles::Narrow(WithSuffix(file, side), PrivateFiles::kFileMode);
    SaveFile::OpenResult opened = SaveFile::Open(file.string());
    if (opened.failure == SaveFile::Failure::Damaged) {
        // The rows that could be read go into a fresh file before the damaged one is moved aside, so that a
        // crash in between leaves one of the two in place.
        const fs::path fresh = WithSuffix(file, ".salvage");
        std::error_code ec;
        // Clears what an interrupted salvage may have left. WriteFresh refuses a file that already
        // holds rows, and an old log would be replayed into the new file.
        for (const char* side : {"", "-wal", "-shm"}) fs::remove(WithSuffix(fresh, side), ec);
        PrivateFiles::Prepare(fresh);
        std::string error;
        fs::path movedTo;
        // The damaged file is not touched unless the fresh one has been written in full. If either
        // step fails, the rows already read are still used, from memory.
        if (!SaveFile::WriteFresh(fresh.string(), opened.saves, opened.prefs, error) ||
            !MoveAside(file, clock, movedTo, error)) {
            fs::remove(fresh, ec);
            Log::Error("save file " + file.string() + " is unusable (" + opened.reason +
                       ") and cannot be replaced (" + error + "); the " + std::to_string(opened.saves.size()) +
                       " saves read from it are played in memory only");
            return inMemory(opened);
        }
        fs::rename(fresh, file, ec);
        Log::Error("save file " + file.string() + " is unusable (" + opened.reason + "); " +
                   std::to_string(opened.saves.size()) + " saves and " + std::to_string(opened.prefs.size()) +
                   " preferences were recovered into a fresh file and the damaged one moved aside to " +
                   movedTo.string());
        // WriteFresh closed the file it made, so it is opened and read again to give the store a
        // live SaveFile.
        opened = SaveFile::Open(file.string());
    }
    // This also covers a file that is only unavailable, for example locked: it stays where it is,
    // and the run starts with no saves.
    if (!opened.file) {
        Log::Error("save file " + file.string() + " cannot be used (" + opened.reason +
                   "); progress of this run is kept in memory only");
        return inMemory(nothing);
    }
    if (!opened.readOnlyReason.empty())
        Log::Error("save file " + file.string() + " is read but not changed: " + opened.readOnlyReason +
                   ". Progress of this run will not be kept");
    return finish(opened, true);
}

// Tries XDG_DATA_HOME, then HOME, then the home folder in the user database, and last a folder
// relative to the working directory. Variables that are unset or empty are passed over.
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
    impl_->writer.reset();  // writes everything handed over
    // Takes the errors the file gathered up to those last writes; closing the file afterwards logs
    // those of its last checkpoints.
    impl_->LogBackgroundErrors();
}

bool SaveStore::persistent() const {
    return impl_->persistent;
}

bool SaveStore::writable() const {
    return impl_->writable;
}

void SaveStore::LogBackgroundErrors() const {
    impl_->LogBackgroundErrors();
}

// The errors are taken after the wait, so failures among the writes just waited for are logged by
// this same call. Without a writer there is nothing to wait for.
void SaveStore::WaitUntilWritten() const {
    if (impl_->writer) impl_->writer->Drain();
    impl_->LogBackgroundErrors();
}

// Knows decoded values only: a key whose row is undecodable counts as absent, while one given to
// SaveLater exists at once, built or not.
bool SaveStore::KeyExists(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

std::optional<SaveStore::Type> SaveStore::TypeOf(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second.type;
}

// Copies under kept names are left in place.
void SaveStore::DeleteKey(std::string_view key) {
    // Deleting an absent key still reaches the file: it may hold a row that could not be decoded (and kept).
    if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
    if (auto it = impl_->undecodable.find(key); it != impl_->undecodable.end()) impl_->undecodable.erase(it);
    LogBackgroundErrors();
    if (impl_->writer) impl_->writer->Delete(std::string(key));
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->values.size());
    for (const auto& [key, entry] : impl_->values) keys.push_back(key);
    return keys;
}

nlohmann::json SaveStore::DumpAll() const {
    WaitUntilWritten();
    nlohmann::json all = nlohmann::json::object();
    // Value() may build a deferred value and store it in the entry, although this method is const:
    // const does not reach through impl_. Reads of the store therefore change it and must not run
    // on two threads at once.
    for (auto& [key, entry] : impl_->values) all[key] = entry.Value();
    return all;
}

// The text is available until the key is saved again or deleted.
std::optional<std::string> SaveStore::UndecodableText(std::string_view key) const {
    const auto it = impl_->undecodable.find(key);
    if (it == impl_->undecodable.end()) return std::nullopt;
    return it->second;
}

// The copy is made from the row in the file, not from the value in memory, so call this before
// saving a new value under the key. Names follow the pattern of KeepUndecodable: prefix, key, "/",
// time stamp, and "-2" for a second copy within the same second.
void SaveStore::KeepCopy(std::string_view key) {
    if (!impl_->writer || impl_->undecodable.count(key)) return;  // an undecodable row is kept at Open
    const std::string prefix = std::string(kKeptPrefix) + std::string(key) + "/" + TimeStamp(*impl_->clock);
    std::string name = prefix;
    for (int n = 2; impl_->kept.count(name); ++n) name = prefix + "-" + std::to_string(n);
    impl_->writer->Copy(std::string(key), name);
    impl_->kept.insert(name);
    Log::Error(Quoted(key) + " could be read only in part; it is kept as it was under '" + name + "'");
}

std::vector<std::string> SaveStore::KeptKeys() const {
    return {impl_->kept.begin(), impl_->kept.end()};
}

// The new value can be read at once but is not built here. `build` may run on the writer thread
// after this call has returned, so whatever it captures must still be valid then.
void SaveStore::SaveLater(std::string_view key, std::function<nlohmann::json()> build) {
    auto deferred = std::make_shared<DeferredValue>(std::move(build));
    impl_->undecodable.erase(std::string(key));
    // The value replaced may be a large tree: it is freed on the writer thread, not in this frame.
    auto replaced = std::make_shared<Impl::Entry>(Impl::Entry{Type::Json, nullptr, deferred});
    if (auto it = impl_->values.find(key); it != impl_->values.end()) {
        // After the swap the map has the new entry and `replaced` the old one, which the closure
        // below keeps alive past the end of this call.
        std::swap(it->second, *replaced);
    } else {
        impl_->values.emplace(std::string(key), Impl::Entry{Type::Json, nullptr, deferred});
    }
    LogBackgroundErrors();
    // Without a writer, the value is built only if something reads it.
    if (!impl_->writer) return;
    impl_->writer->Put(std::string(key), TypeName(Type::Json),
                       [deferred, replaced](std::string& error) -> std::optional<std::string> {
                           // Building can throw, and so can dump, for example on a string that is
                           // not valid UTF-8. The exception is turned into an error text here
                           // instead of escaping into the writer.
                           try {
                               return deferred->Get().dump();
                           } catch (const std::exception& e) {
                               error = e.what();
                               return std::nullopt;
                           }
                       });
}

// Encodes on the calling thread, unlike SaveLater, so a value that cannot be written is refused
// before the maps or the file change, and the earlier value stays.
void SaveStore::Put(std::string_view key, Type type, nlohmann::json value) {
    // JSON has no NaN or infinity: written as null, the key would come back undecodable next run.
    if ((type == Type::Double || type == Type::Float) && !std::isfinite(value.get<double>())) {
        Log::Error(Quoted(key) + ": " + value.dump() + " is not a finite number; the value is not saved");
        return;
    }
    // Made before the value is moved into the map below; the writer gets this text and never
    // touches the entry.
    auto text = std::make_shared<std::string>();
    try {
        *text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        Log::Error(Quoted(key) + " cannot be encoded (" + e.what() + "); the value is not saved");
        return;
    }
    impl_->undecodable.erase(std::string(key));
    if (auto it = impl_->values.find(key); it != impl_->values.end()) {
        // Replaces the whole entry, since the type may differ and a deferred value not yet read
        // must not come back over the new one.
        it->second = Impl::Entry{type, std::move(value), nullptr};
    } else {
        impl_->values.emplace(std::string(key), Impl::Entry{type, std::move(value), nullptr});
    }
    LogBackgroundErrors();
    if (impl_->writer)
        impl_->writer->Put(std::string(key), TypeName(type),
                           [text](std::string&) -> std::optional<std::string> { return *text; });
}

// The type must match exactly: a value saved as int is not found as long. A missing key is logged
// only when required, a wrong type each time. The pointer leads into the map and holds until this
// key is saved again or deleted; changes to other keys do not disturb it.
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
    // May build a deferred value first, so an exception from its build function comes out here.
    return &it->second.Value();
}

void SaveStore::ReportUndecodable(std::string_view key, const char* what) {
    Log::Error(Quoted(key) + " cannot be decoded (" + what + "); the default is used");
}

const SaveStore::PrefMap& SaveStore::StoredPrefs() const {
    return impl_->prefs;
}

// Takes all current values but writes only the keys named in `changes`. PrefStore clears its marks
// when this returns true and keeps them for the next flush when it returns false.
bool SaveStore::WritePrefs(const PrefMap& values, const std::map<std::string, bool, std::less<>>& changes) {
    std::map<std::string, std::optional<int>, std::less<>> writes;
    for (const auto& [key, deleted] : changes) {
        const auto value = values.find(key);
        // An empty optional means delete. With values {a: 3} and changes {a: false, b: true}, a is
        // written as 3 and b is removed.
        writes[key] = (deleted || value == values.end()) ? std::nullopt : std::optional<int>(value->second);
    }
    if (impl_->writer) {
        std::string error;
        LogBackgroundErrors();
        if (!impl_->writer->WritePrefs(writes, error)) {
            Log::Error("preferences could not be written to " + file_.string() + " (" + error +
                       "); they are written with the next flush that succeeds");
            return false;
        }
    }
    // Reached only when the write succeeded or there is no writer; in the second case the
    // preferences last for this run only.
    for (const auto& [key, value] : writes) {
        if (value)
            impl_->prefs[key] = *value;
        else
            impl_->prefs.erase(key);
    }
    return true;
}

}  // namespace engine
