// One game per data folder: two games writing one store would each overwrite the other's progress without a
// word. The lock is an advisory lock on a file in the folder, held for the life of this object and released
// by the system when the process ends in any way, a kill included.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result { Held, InUse, Unavailable };
    static constexpr const char* kFileName = "lock";

    // Takes the lock of `folder` (created 0700 when missing). InUse: another process holds it. Unavailable:
    // the lock cannot be taken at all (no folder, a file system without locks); `error` says why, and the
    // caller may go on without it.
    static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>& lock,
                          std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
