// Starts tests/support/loopback_server.py on 127.0.0.1 for one test and stops it at the end: a throw-away
// self-signed certificate is made first with openssl. `ok()` is false when python3 or openssl is missing.
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Makes a certificate in a folder of its own, launches the Python server with that folder as
// argument, and learns the two ports from the first line the server prints. All of this happens in
// the constructor, and any step that fails leaves a port at 0, so ok() is to be checked before a
// URL is built. The destructor ends the process first and then removes the folder.
extern char** environ;

namespace test_support {

class LoopbackServer {
public:
    LoopbackServer() {
        const char* base = std::getenv("MOSAIC_TEST_TMP");
        // The process id keeps parallel test processes apart and the counter keeps servers within
        // one process apart, as in loopback-4242-1 and loopback-4242-2.
        dir_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               ("loopback-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::create_directories(dir_);
        const std::string cert = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                                 (dir_ / "key.pem").string() + "' -out '" + (dir_ / "cert.pem").string() +
                                 "' >/dev/null 2>&1";
        if (std::system(cert.c_str()) != 0) return;
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(MOSAIC_SOURCE_DIR) + "/tests/support/loopback_server.py";
        const std::string certDir = dir_.string();
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(certDir.c_str()), nullptr};
        const int rc = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
        // The parent's write end is closed next, so that a script that exits without printing
        // gives end of file instead of a read that never returns.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            pid_ = 0;
            ::close(out[0]);
            return;
        }
        FILE* in = ::fdopen(out[0], "r");
        char line[128] = {};
        // "PORTS 4001 4002" sets http_ to 4001 and https_ to 4002; a line of another form leaves
        // them at 0.
        if (in && std::fgets(line, sizeof line, in)) std::sscanf(line, "PORTS %d %d", &http_, &https_);
        if (in) std::fclose(in);
    }
    ~LoopbackServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        // The error_code form is used so that a failed removal does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would signal the same process and delete the same folder a second time.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool ok() const { return http_ > 0 && https_ > 0; }
    // The path follows the port directly, so it must begin with a slash.
    std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(http_) + path; }
    std::string Https(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(https_) + path;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
    pid_t pid_ = 0;
    int http_ = 0;
    int https_ = 0;
};

}  // namespace test_support
