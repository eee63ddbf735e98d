// A file that lines are only ever appended to, each in one write, kept open between lines; created readable by
// the user only. A kill loses at most the line being written.
#pragma once
#include <filesystem>
#include <string>

namespace sdk {

class AppendOnlyFile {
public:
    explicit AppendOnlyFile(std::filesystem::path file = {}) : file_(std::move(file)) {}
    ~AppendOnlyFile() { Close(); }
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    bool Append(const std::string& line);   // line + '\n'; false when it could not be written whole
    void Close();                           // the next Append opens the file again (after a rename)
    void SetPath(std::filesystem::path file) {
        Close();
        file_ = std::move(file);
    }
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace sdk
