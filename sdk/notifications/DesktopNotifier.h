// Shows a notification on the desktop through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications). Where there is no session bus, or no service on it, nothing is shown and
// nothing fails: the reason is traced once. Calls never wait for the service: each answer is read by a later
// Poll, so a slow or stuck service cannot hold a frame.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusPendingCall;

namespace sdk {

class DesktopNotifier {
public:
    // `busAddress`: the session bus to use; unset: $DBUS_SESSION_BUS_ADDRESS, if any.
    explicit DesktopNotifier(std::optional<std::string> busAddress = std::nullopt);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // False when there is no bus to send to (the call is then only traced).
    bool Show(const std::string& appName, const std::string& title, const std::string& text);
    void Poll();                      // reads the service's answers; errors are logged
    bool connected() const { return connection_ != nullptr; }
    int answered() const { return answered_; }   // calls the service has confirmed
    int failed() const { return failed_; }       // calls the service (or the bus) refused

private:
    bool Connect();

    std::optional<std::string> address_;
    DBusConnection* connection_ = nullptr;
    bool tried_ = false;
    std::vector<DBusPendingCall*> pending_;
    int answered_ = 0;
    int failed_ = 0;
};

}  // namespace sdk
