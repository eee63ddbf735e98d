// The device id is random and kept in the data folder (readable by the user only), like an install id: it
// names this installation, never the person.
#include "sdk/attribution/AppsFlyer.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "sdk/common/MainThreadQueue.h"
#include "sdk/telemetry/EventStream.h"

namespace sdk {
namespace {

// Four random draws in hex. The middle two are masked to 16 bits so that %04x cannot widen past
// four digits, which fixes the length at 8+1+4+1+4+1+8 = 27 characters: inside the buffer, and
// inside the 8 to 64 the constructor accepts on reading back.
std::string NewId() {
    std::random_device device;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%08x", device(), device() & 0xffff, device() & 0xffff, device());
    return buf;
}

}  // namespace

AppsFlyer::AppsFlyer(MainThreadQueue& mainThread, EventStream& stream, std::filesystem::path folder)
    : mainThread_(mainThread), stream_(stream) {
    if (folder.empty()) {
        deviceId_ = NewId();
        return;
    }
    const std::filesystem::path file = folder / "attribution-id";
    std::ifstream in(file);
    std::getline(in, deviceId_);
    // A missing file leaves the id empty, so this one test covers a first run as well as a cut-off
    // file. Only the length is checked.
    if (deviceId_.size() < 8 || deviceId_.size() > 64) {
        deviceId_ = NewId();
        std::error_code ec;
        // The error code overload does not throw. If the folder or file can't be written, the new
        // id still serves this run and the next run draws another.
        std::filesystem::create_directories(folder, ec);
        std::ofstream(file, std::ios::trunc) << deviceId_ << '\n';
        ::chmod(file.c_str(), 0600);
    }
}

void AppsFlyer::InitSDK(const std::string& /*devKey*/, const std::string& appId, AppsFlyerConversionListener* listener) {
    // The developer key is a credential: it stays out of the stream and the log.
    appId_ = appId;
    // Held as a plain pointer, not owned: call RemoveListener before the listener is destroyed.
    listener_ = listener;
    initialised_ = true;
}

void AppsFlyer::StartSDK() {
    // A start before InitSDK is dropped, not remembered; a repeated one sends no second event.
    if (!initialised_ || started_) return;
    started_ = true;
    stream_.Append("appsflyer", "attribution", "start", {{"app_id", appId_}, {"device_id", deviceId_}});
    // The listener is looked up when the queue runs, so one removed in the meantime gets no call.
    mainThread_.Post([this] {
        if (listener_) listener_->onConversionDataSuccess("{\"af_status\":\"Organic\",\"is_first_launch\":true}");
    });
}

void AppsFlyer::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) params[k] = v;
    stream_.Append("appsflyer", "attribution", name, params);
}

void AppsFlyer::LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork,
                             double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& additional) {
    nlohmann::ordered_json params;
    params["monetization_network"] = monetizationNetwork;
    params["mediation_network"] = mediationNetwork;
    params["revenue"] = revenue;
    params["currency"] = currency;
    // Made an object up front so that an empty map is written as {} and not null. Nesting keeps a
    // caller's key from overwriting "revenue" or "currency".
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [k, v] : additional) extra[k] = v;
    params["additional"] = extra;
    stream_.Append("appsflyer", "ad_revenue", "ad_revenue", params);
}

}  // namespace sdk
