// Files that hold the player's data are the player's alone: the data folder is created 0700 and every file in
// it 0600, whatever the umask, and files left wider by an older run are narrowed when they are next used.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class PrivateFiles {
public:
    static constexpr std::filesystem::perms kFolderMode = std::filesystem::perms::owner_all;  // 0700
    static constexpr std::filesystem::perms kFileMode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;  // 0600

    // Creates `folder` with its missing parents and narrows `folder` itself to 0700. False, with `error`
    // set, when it cannot be created; a folder that exists but is not ours to narrow is not an error.
    static bool MakeFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    // Creates `file` empty with 0600 when it is missing and narrows it to 0600 when it exists, so that a
    // later open for writing (std::ofstream, SQLite, fopen) keeps that mode. False when it cannot be created.
    static bool Prepare(const std::filesystem::path& file, std::string* error = nullptr);
    // Narrows an existing file or folder to `mode`; a missing one is left alone.
    static void Narrow(const std::filesystem::path& path, std::filesystem::perms mode);
};

}  // namespace engine
