// A private connection of our own, so that nothing else in the process shares or closes it; the bus is never
// auto-launched (that would start a daemon on a machine that has none).
#include "sdk/notifications/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"

namespace sdk {
namespace {

// Sends notification calls over one D-Bus connection that the first Show opens and the destructor
// closes. Show queues a Notify call, puts its pending reply in pending_ and returns; a later Poll
// moves the socket along, takes the finished replies out of pending_ and counts them in answered_
// or failed_. Without regular calls to Poll the counts stand still and pending_ keeps growing.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kReplyTimeoutMs = 5000;
constexpr int kExpireDefault = -1;  // the service decides how long it stays

}  // namespace

DesktopNotifier::DesktopNotifier(std::optional<std::string> busAddress) : address_(std::move(busAddress)) {
    // The environment is read only when the caller gave no address; a variable that is set but
    // empty counts as no bus.
    if (!address_)
        if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) address_ = env;
}

DesktopNotifier::~DesktopNotifier() {
    // Each entry of pending_ owns one reference to its call, taken in Show and given back here or
    // in Poll.
    for (DBusPendingCall* call : pending_) {
        dbus_pending_call_cancel(call);
        dbus_pending_call_unref(call);
    }
    if (connection_) {
        // A private connection must be closed by its owner before the last reference goes; libdbus
        // does not close it on unref.
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
}

bool DesktopNotifier::Connect() {
    // One attempt per object: after a failure tried_ stays set, so later calls return false at
    // once and the reason is logged a single time.
    if (connection_ || tried_) return connection_ != nullptr;
    tried_ = true;
    if (!address_) {
        engine::Log::Trace("notifications: no session bus; reminders are kept but not shown on this desktop");
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* c = dbus_connection_open_private(address_->c_str(), &error);
    // A private connection is not registered by opening it, and the bus accepts no other call
    // before this handshake. If it fails, the open connection is released and the null pointer
    // leads into the same error branch as a failed open.
    if (c && !dbus_bus_register(c, &error)) {
        dbus_connection_close(c);
        dbus_connection_unref(c);
        c = nullptr;
    }
    if (!c) {
        engine::Log::Trace(std::string("notifications: the session bus cannot be reached (") +
                           (error.message ? error.message : "unknown error") + "); reminders are not shown");
        dbus_error_free(&error);
        return false;
    }
    // With this flag on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    connection_ = c;
    return true;
}

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& text) {
    if (!Connect()) return false;
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return false;
    // Notify(app_name s, replaces_id u, app_icon s, summary s, body s, actions as, hints a{sv}, expire i)
    const char* app = appName.c_str();
    const char* icon = "";
    const char* summary = title.c_str();
    const char* body = text.c_str();
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expire = kExpireDefault;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    // Arguments are positional and must follow the signature above; each append takes the address
    // of a value, hence the locals.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // Even an empty array has to be opened and closed with its element type, or the message
    // signature would not match Notify.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
         dbus_message_iter_close_container(&args, &hints);
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    DBusPendingCall* pending = nullptr;
    // On a disconnected connection libdbus can report success and still leave pending null, so
    // both are tested.
    ok = ok && dbus_connection_send_with_reply(connection_, call, &pending, kReplyTimeoutMs) && pending;
    dbus_message_unref(call);
    if (!ok) {
        engine::Log::Error("notifications: the desktop notification could not be sent (out of memory or the bus "
                           "closed)");
        ++failed_;
        return false;
    }
    pending_.push_back(pending);
    dbus_connection_flush(connection_);
    return true;
}

void DesktopNotifier::Poll() {
    if (!connection_) return;
    // A timeout of zero handles only what the socket can take or give right now.
    dbus_connection_read_write(connection_, 0);
    while (dbus_connection_dispatch(connection_) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    std::erase_if(pending_, [this](DBusPendingCall* call) {
        if (!dbus_pending_call_get_completed(call)) return false;
        // Stealing passes ownership of the reply to us, so it is unreferenced below. An error
        // reply, such as one for a missing service, counts as failed.
        DBusMessage* reply = dbus_pending_call_steal_reply(call);
        if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
            ++answered_;
        } else {
            ++failed_;
            const char* name = reply ? dbus_message_get_error_name(reply) : nullptr;
            engine::Log::Trace(std::string("notifications: the desktop did not show the reminder (") +
                               (name ? name : "no answer") + ")");
        }
        if (reply) dbus_message_unref(reply);
        dbus_pending_call_unref(call);
        return true;
    });
}

}  // namespace sdk
