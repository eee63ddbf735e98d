// A session bus of the test's own (dbus-daemon on a socket in a scratch folder, never the desktop's), and a
// stand-in for the desktop's notification service on it that records every Notify call. Every wait is
// bounded in time; the daemon is ended by its process id when the bus goes.
#pragma once
#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs a throw-away D-Bus daemon and, on a thread of its own, a small service that answers Notify
// calls and keeps their arguments. The bus object comes first: its address is handed to the
// service, which connects, claims the notification name and then polls for messages. A failed
// start raises no exception; it shows as an empty address or as ready() being false, so a test
// checks these before going on. The service thread and the test share only atomic flags and the
// mutex-guarded list of calls.
extern char** environ;

namespace notifications_test {

class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        int out[2];
        // Returning here leaves pid_ at 0 and the address empty, which the destructor and callers
        // read as no daemon.
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made on standard output loses the close-on-exec flag, so it is the one pipe end
        // the daemon keeps.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // A configuration of its own: no service directories, so nothing on this machine is started on demand.
        const std::filesystem::path config = folder / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << (folder / "bus").string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string configArg = "--config-file=" + config.string();
        const char* argv[] = {"dbus-daemon", configArg.c_str(), "--nofork", "--nopidfile", "--print-address=1",
                              nullptr};
        // A failed spawn may leave the pid unspecified, so it is set back to 0, the value that
        // skips both the wait below and the kill in the destructor.
        if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The daemon prints its address once it listens; wait for it at most five seconds.
        pollfd p{out[0], POLLIN, 0};
        char buf[512];
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The address may come in pieces, so reading goes on until a newline. Because the parent's
        // write end is closed, a daemon that exits early gives end of file and ends the loop at
        // once.
        while (pid_ && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            // Slices of 100 ms let the deadline be checked again; a timeout or an interrupted poll
            // simply goes round.
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        // An unfinished line is dropped, since half an address would be useless; the newline
        // itself is not kept.
        if (const auto end = line.find('\n'); end != std::string::npos) address_ = line.substr(0, end);
    }
    ~PrivateSessionBus() {
        // The test matters: kill with pid 0 would signal the test's whole process group. Waiting
        // afterwards reaps the child.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }   // empty when the daemon did not start

private:
    pid_t pid_ = 0;
    std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and answers each Notify with a new id.
class StandInNotificationService {
public:
    struct Call {
        std::string app, summary, body;
        int expire;
    };

    explicit StandInNotificationService(const std::string& address) {
        // The address is captured by value because the thread outlives this constructor's
        // reference parameter.
        thread_ = std::thread([this, address] { Serve(address); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ready_ && !failed_ && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~StandInNotificationService() {
        // The flag must be set before the join, as it is what ends the serving loop early;
        // destroying a thread still joinable would terminate the program.
        stop_ = true;
        thread_.join();
    }
    bool ready() const { return ready_; }
    std::vector<Call> calls() const {
        // Returns a copy taken under the lock, so the test can inspect it while further calls
        // arrive.
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Serve(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        // A private connection, unlike a shared one, may be closed here, and must be closed before
        // its last reference is dropped. It also has to be registered with the bus before it can
        // ask for a name.
        DBusConnection* c = dbus_connection_open_private(address.c_str(), &error);
        if (!c || !dbus_bus_register(c, &error) ||
            dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            failed_ = true;
            if (c) {
                dbus_connection_close(c);
                dbus_connection_unref(c);
            }
            return;
        }
        ready_ = true;
        // At most 30 s in all, in steps of 20 ms, however the test goes.
        for (int i = 0; i < 1500 && !stop_; ++i) {
            dbus_connection_read_write(c, 20);
            // One read may queue several messages, so the queue is drained. Each popped message
            // belongs to this loop and is released after Answer; anything other than Notify is
            // dropped unanswered.
            while (DBusMessage* m = dbus_connection_pop_message(c)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) Answer(c, m);
                dbus_message_unref(m);
            }
        }
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
    void Answer(DBusConnection* c, DBusMessage* m) {
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        DBusMessageIter args;
        dbus_message_iter_init(m, &args);
        // Reads one argument and steps on only if its type matches, so a value is never written
        // into a variable of another type. Strings still point into the message, hence the copies
        // made in Call.
        auto next = [&args](int type, void* out) {
            if (dbus_message_iter_get_arg_type(&args) != type) return false;
            dbus_message_iter_get_basic(&args, out);
            dbus_message_iter_next(&args);
            return true;
        };
        const bool ok = next(DBUS_TYPE_STRING, &app) && next(DBUS_TYPE_UINT32, &replaces) &&
                        next(DBUS_TYPE_STRING, &icon) && next(DBUS_TYPE_STRING, &summary) &&
                        next(DBUS_TYPE_STRING, &body);
        dbus_message_iter_next(&args);   // actions
        dbus_message_iter_next(&args);   // hints
        dbus_int32_t expire = 0;
        const bool withExpire = ok && next(DBUS_TYPE_INT32, &expire);
        // Malformed arguments get an error reply and are not recorded, so the caller is not left
        // waiting.
        DBusMessage* reply = withExpire ? dbus_message_new_method_return(m)
                                        : dbus_message_new_error(m, DBUS_ERROR_INVALID_ARGS, "bad Notify arguments");
        if (withExpire) {
            std::lock_guard lock(mutex_);
            calls_.push_back({app, summary, body, expire});
            // Taken after the push, so the first id is 1 and the third call gets 3. Recording
            // before replying means a caller that holds its id can already find the call in
            // calls().
            const dbus_uint32_t id = static_cast<dbus_uint32_t>(calls_.size());
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
        }
        dbus_connection_send(c, reply, nullptr);
        dbus_message_unref(reply);
        // Sending only queues the reply; the flush writes it out before the loop goes on.
        dbus_connection_flush(c);
    }

    std::thread thread_;
    std::atomic<bool> ready_{false}, failed_{false}, stop_{false};
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace notifications_test
