// Every user-property step sends "days_played" exactly once, so its count is the number of runs that reached
// the ready platform.
#include "game/tools/AnalyticsReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/BoundedJsonReader.h"

namespace game {

// Tallies analytics streams and prints them as a text report. RunAnalyticsReport feeds each named
// file to Read on one AnalyticsReport, so the counters add up over the files, and prints Text once
// after the last. Read takes one line at a time: it counts runs first, then narrows to firebase
// events for the name counts, the funnel and the ad revenue. Text changes nothing, so it can also
// be called between two reads.
void AnalyticsReport::Read(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        // Blank lines are passed over without adding to skippedLines.
        if (line.empty()) continue;
        const auto event = engine::BoundedJsonReader::Parse(line, engine::BoundedJsonReader::kRemote);
        if (!event || !event->is_object() || !(*event)["name"].is_string() || !(*event)["kind"].is_string()) {
            ++skippedLines;
            continue;
        }
        const std::string name = (*event)["name"];
        const std::string kind = (*event)["kind"];
        const std::string service = event->value("service", "");
        // Must stand before the filter below, which drops each line whose kind is not "event",
        // user properties included.
        if (kind == "user_property" && name == "days_played") ++runs;
        if (service != "firebase" || kind != "event") continue;
        ++eventCounts[name];
        if (name == "check_pointcheckpoint_pick_item") ++firstPicks;
        if (name == "check_pointcheckpoint_finish_game") ++firstFinishes;
        if (name == "ad_impression") {
            const nlohmann::json params = event->value("parameters", nlohmann::json::object());
            const std::string format = params.value("ad_format", "unknown");
            // operator[] makes a zeroed entry for a new format, so an impression counts even if it
            // carries no usable value.
            Ads& ads = adsByFormat[format];
            ++ads.impressions;
            const auto value = params.find("value");
            // The value may be a number or a text: "0.002" adds 0.002, and strtod gives 0 for a
            // text that does not start with a number.
            if (value != params.end() && value->is_number()) ads.revenue += value->get<double>();
            else if (value != params.end() && value->is_string()) ads.revenue += std::strtod(value->get<std::string>().c_str(), nullptr);
        }
    }
}

std::string AnalyticsReport::Text() const {
    std::ostringstream out;
    out << "events\n";
    for (const auto& [name, count] : eventCounts) out << "  " << count << "  " << name << "\n";
    out << "funnel\n";
    out << "  runs          " << runs << "\n";
    out << "  first pick    " << firstPicks << "\n";
    out << "  first finish  " << firstFinishes << "\n";
    out << "ads\n";
    for (const auto& [format, ads] : adsByFormat) {
        char revenue[32];
        std::snprintf(revenue, sizeof revenue, "%.6f", ads.revenue);
        out << "  " << format << ": " << ads.impressions << " impression(s), " << revenue << " USD\n";
    }
    if (skippedLines > 0) out << "skipped " << skippedLines << " line(s) that are no event\n";
    return out.str();
}

int RunAnalyticsReport(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: mosaic3d tool analytics-report FILE...\n");
        return 2;
    }
    AnalyticsReport report;
    for (const std::string& file : args) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "analytics-report: cannot read %s\n", file.c_str());
            // The first unreadable file ends the run before anything reaches stdout, so no partial
            // total is printed.
            return 1;
        }
        report.Read(in);
    }
    std::fputs(report.Text().c_str(), stdout);
    return 0;
}

}  // namespace game
