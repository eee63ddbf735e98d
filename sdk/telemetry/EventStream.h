// One stream for everything the services report: JSON lines under the data folder, one object a line
//   {"id": "...", "time": "2026-12-24T08:15:00.250Z", "service": "firebase", "kind": "event",
//    "name": "level_start", "parameters": {"level": "1"}}
// with the parameters in the order they were given. The file is readable by the user only, each line goes out
// in one write (a kill loses at most the line being written), and it rotates to "<name>.1.jsonl" by size.
// The last 200 lines are kept in memory for the state dump.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/telemetry/AppendOnlyFile.h"

namespace sdk {

struct StreamEvent {
    std::string id;
    int64_t timeMs = 0;
    std::string service;     // firebase, appsflyer, facebook
    std::string kind;        // event, user_property, attribution, ad_revenue, activation
    std::string name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();

    nlohmann::ordered_json ToJson() const;
};

class EventStream {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kKept = 200;

    // `folder` empty: memory only. `rotateBytes`: the size at which the file moves aside.
    explicit EventStream(std::filesystem::path folder = {}, std::size_t rotateBytes = 4u << 20);

    const StreamEvent& Append(std::string service, std::string kind, std::string name,
                              nlohmann::ordered_json parameters = nlohmann::ordered_json::object());
    const std::deque<StreamEvent>& recent() const { return recent_; }
    std::filesystem::path file() const;   // empty when memory only

    void SetWallClock(std::function<int64_t()> nowMs) { nowMs_ = std::move(nowMs); }
    // Called with every line appended (the upload queue listens here).
    void SetListener(std::function<void(const StreamEvent&, const std::string& line)> listener) {
        listener_ = std::move(listener);
    }

    static std::string FormatTime(int64_t utcMs);   // "2026-12-24T08:15:00.250Z"

private:
    void Write(const std::string& line);

    std::filesystem::path folder_;
    std::size_t rotateBytes_;
    AppendOnlyFile out_;
    std::size_t size_ = 0;
    bool sized_ = false;
    std::function<int64_t()> nowMs_;
    std::function<void(const StreamEvent&, const std::string&)> listener_;
    std::deque<StreamEvent> recent_;
    std::string runId_;
    uint64_t counter_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace sdk
