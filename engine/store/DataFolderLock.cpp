// flock locks belong to the open file, so a second open in the same process is refused as well: tests can
// play both games in one process.
#include "engine/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/PrivateFiles.h"

namespace engine {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder,
                                               std::unique_ptr<DataFolderLock>& lock, std::string& error) {
    if (!PrivateFiles::MakeFolder(folder, &error)) return Result::Unavailable;
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        error = file.string() + ": " + std::strerror(code);
        return code == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
    }
    lock.reset(new DataFolderLock(fd));
    return Result::Held;
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace engine
