// The report over streams of several runs: counts, the funnel, ad revenue by format, and lines cut by a kill.
#include <gtest/gtest.h>

#include <sstream>

#include "game/tools/AnalyticsReport.h"

namespace {

// Feeds one stream of eight records through the report and checks the totals it keeps. The two
// days_played properties give two runs, the three ad_impression events are summed by ad_format,
// and the last record breaks off inside its name, so it must cost one skipped line and leave the
// other totals alone.
TEST(AnalyticsReportTest, CountsRunsPicksFinishesAndRevenueByFormatAndSkipsCutLines) {
    std::istringstream in(
        R"({"service":"firebase","kind":"user_property","name":"days_played","parameters":{"value":"1"}}
{"service":"firebase","kind":"event","name":"check_pointcheckpoint_pick_item","parameters":{}}
{"service":"firebase","kind":"event","name":"ad_impression","parameters":{"ad_format":"INTER","value":0.25}}
{"service":"firebase","kind":"event","name":"ad_impression","parameters":{"ad_format":"INTER","value":0.5}}
{"service":"firebase","kind":"event","name":"ad_impression","parameters":{"ad_format":"BANNER","value":"0.01"}}
{"service":"firebase","kind":"user_property","name":"days_played","parameters":{"value":"2"}}
{"service":"appsflyer","kind":"attribution","name":"af_inters_displayed","parameters":{}}
{"service":"firebase","kind":"event","name":"check_pointcheckpoint_finish_ga)");
    game::AnalyticsReport report;
    report.Read(in);
    EXPECT_EQ(report.runs, 2);
    EXPECT_EQ(report.firstPicks, 1);
    EXPECT_EQ(report.firstFinishes, 0);
    EXPECT_EQ(report.eventCounts.at("ad_impression"), 3);
    // An attribution record is not an event, so its name must stay out of these counts.
    EXPECT_EQ(report.eventCounts.count("af_inters_displayed"), 0u);
    EXPECT_EQ(report.adsByFormat.at("INTER").impressions, 2);
    EXPECT_DOUBLE_EQ(report.adsByFormat.at("INTER").revenue, 0.75);
    // The banner's value arrives as quoted text and must still be added as a number.
    EXPECT_DOUBLE_EQ(report.adsByFormat.at("BANNER").revenue, 0.01);
    EXPECT_EQ(report.skippedLines, 1);
    EXPECT_NE(report.Text().find("  INTER: 2 impression(s), 0.750000 USD\n"), std::string::npos);
}

}  // namespace
