// Ids are this run's random prefix and a counter, so a collector can drop a batch it has seen before.
#include "sdk/telemetry/EventStream.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/core/Log.h"

namespace sdk {

// Stamps each report with an id and a time, writes it as a JSON line and keeps it in memory.
// Append builds the event, passes its text to Write, stores it in recent_ and then gives the
// listener the same text. A failed write does not stop the later steps, so memory and listener
// still get the event. Nothing here locks, so calls on one stream must not overlap.
nlohmann::ordered_json StreamEvent::ToJson() const {
    nlohmann::ordered_json out;
    out["id"] = id;
    out["time"] = EventStream::FormatTime(timeMs);
    out["service"] = service;
    out["kind"] = kind;
    out["name"] = name;
    out["parameters"] = parameters;
    return out;
}

EventStream::EventStream(std::filesystem::path folder, std::size_t rotateBytes)
    : folder_(std::move(folder)), rotateBytes_(rotateBytes), out_(folder_.empty() ? folder_ : folder_ / kFileName) {
    nowMs_ = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    std::random_device device;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08x%08x", device(), device());
    runId_ = buf;
}

std::filesystem::path EventStream::file() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

std::string EventStream::FormatTime(int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(((utcMs % 1000) + 1000) % 1000));
    return buf;
}

const StreamEvent& EventStream::Append(std::string service, std::string kind, std::string name,
                                       nlohmann::ordered_json parameters) {
    StreamEvent event;
    event.id = runId_ + "-" + std::to_string(++counter_);
    event.timeMs = nowMs_();
    event.service = std::move(service);
    event.kind = std::move(kind);
    event.name = std::move(name);
    event.parameters = std::move(parameters);
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw, and the indent of
    // -1 keeps the object on one line.
    const std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Write(line);
    recent_.push_back(std::move(event));
    if (recent_.size() > kKept) recent_.pop_front();
    if (listener_) listener_(recent_.back(), line);
    // A deque keeps references to its other elements through push_back and pop_front, so this one
    // holds until 200 further events have pushed it out.
    return recent_.back();
}

void EventStream::Write(const std::string& line) {
    if (folder_.empty()) return;
    const std::filesystem::path path = file();
    // The size is read from disk once and counted from then on, so what an earlier run left also
    // counts towards the limit.
    if (!sized_) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        const auto size = std::filesystem::file_size(path, ec);
        size_ = ec ? 0 : static_cast<std::size_t>(size);
        sized_ = true;
    }
    // The 1 is the newline: with a limit of 100 and 60 bytes in the file, a line of 39 still fits
    // and one of 40 rotates. An empty file never rotates, so an oversized line is written anyway.
    if (size_ > 0 && size_ + line.size() + 1 > rotateBytes_) {
        // An open descriptor follows the file through a rename, so without this the next lines
        // would go on into the old file.
        out_.Close();
        std::error_code ec;
        std::filesystem::rename(path, folder_ / "analytics.1.jsonl", ec);
        size_ = 0;
    }
    if (out_.Append(line)) {
        size_ += line.size() + 1;
    } else {
        if (!reportedFailure_) engine::Log::Error("analytics: could not write to " + path.string());
        reportedFailure_ = true;
    }
}

}  // namespace sdk
