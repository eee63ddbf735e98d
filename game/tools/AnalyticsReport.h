// `mosaic3d tool analytics-report FILE...`: reads analytics streams (JSON lines) and prints the counts of each
// event, the play funnel (runs, counted by their user-property steps -> first pick -> first finish, counted
// by their check-point events) and ad impressions with their revenue by format. Lines that are no event (a
// line cut by a kill) are counted and skipped.
#pragma once
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace game {

class AnalyticsReport {
public:
    void Read(std::istream& in);
    std::string Text() const;

    std::map<std::string, long> eventCounts;        // firebase events by name
    long runs = 0;
    long firstPicks = 0;
    long firstFinishes = 0;
    struct Ads {
        long impressions = 0;
        double revenue = 0.0;
    };
    std::map<std::string, Ads> adsByFormat;
    long skippedLines = 0;
};

int RunAnalyticsReport(const std::vector<std::string>& args);

}  // namespace game
