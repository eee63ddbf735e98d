// The engine's small integer preference store. Sets stay in memory until Flush writes them in one go,
// as a platform preference store does; the program flushes on focus loss and at exit.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SaveStore;

class PrefStore {
public:
    // Kept in the same file as the save store, in a table of its own.
    explicit PrefStore(SaveStore& backing);
    ~PrefStore();

    int GetInt(std::string_view key, int fallback) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void Flush();                                      // writes every change since the last flush
    const std::map<std::string, int, std::less<>>& All() const { return values_; }

private:
    SaveStore& backing_;
    std::map<std::string, int, std::less<>> values_;
    std::map<std::string, bool, std::less<>> dirty_;   // key -> deleted
};

}  // namespace engine
