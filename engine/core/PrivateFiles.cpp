// Creation goes through open(2) with the mode given there, so that there is no moment in which a new file is
// readable by others.
#include "engine/core/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

bool PrivateFiles::MakeFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (folder.empty()) {
        if (error) *error = "no folder given";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        if (folder.has_parent_path() && folder.parent_path() != folder)
            fs::create_directories(folder.parent_path(), ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = std::strerror(errno);
            return false;
        }
        if (!fs::is_directory(folder, ec)) {
            if (error) *error = "exists and is not a folder";
            return false;
        }
    }
    Narrow(folder, kFolderMode);
    return true;
}

bool PrivateFiles::Prepare(const fs::path& file, std::string* error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // A file we may read but not write (read-only folder, another owner) is for the caller to find out.
        std::error_code ec;
        if (fs::exists(file, ec)) return true;
        if (error) *error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

void PrivateFiles::Narrow(const fs::path& path, fs::perms mode) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status) || fs::is_symlink(status)) return;
    if ((status.permissions() & fs::perms::all) != mode) fs::permissions(path, mode, fs::perm_options::replace, ec);
}

}  // namespace engine
