// O_APPEND makes every write land at the end even if another copy of the game appends to the same file.
#include "sdk/telemetry/AppendOnlyFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace sdk {

bool AppendOnlyFile::Append(const std::string& line) {
    if (file_.empty()) return false;
    if (fd_ < 0) fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    const std::string whole = line + '\n';
    const ssize_t written = ::write(fd_, whole.data(), whole.size());
    if (written == static_cast<ssize_t>(whole.size())) return true;
    Close();
    return false;
}

void AppendOnlyFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace sdk
