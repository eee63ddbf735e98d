// The rate section reads the flags through RateManager's class-wide properties, so it shows what the stores
// hold, even before the game scene has loaded.
#include "app/automation/EngagementCommands.h"

#include <nlohmann/json.hpp>

#include "app/automation/CommandRegistry.h"
#include "app/automation/GameSceneLookup.h"
#include "app/automation/StateDump.h"
#include "engine/core/World.h"
#include "game/engagement/RateManager.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/review/ReviewService.h"

namespace app {
namespace {

std::string CheckOneOf(const ScriptLine& line, std::size_t at, std::initializer_list<const char*> words) {
    if (line.args.size() <= at) return "missing argument";
    for (const char* w : words)
        if (line.args[at] == w) return "";
    std::string list;
    for (const char* w : words) list += (list.empty() ? "" : "|") + std::string(w);
    return "expected " + list + ", not '" + line.args[at] + "'";
}

std::string CheckNotifications(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
    if (auto e = CheckOneOf(line, 0, {"permission"}); !e.empty()) return e;
    return CheckOneOf(line, 1, {"grant", "deny", "pending"});
}

CommandOutcome RunNotifications(ScriptContext& ctx, const ScriptLine& line) {
    sdk::LocalNotifications* service = sdk::LocalNotifications::Of(ctx.world);
    if (!service) return CommandOutcome::Fail(1, "there is no notification service in this run");
    using Answer = sdk::LocalNotifications::PlayerAnswer;
    const std::string& word = line.args[1];
    service->SetPlayerAnswer(word == "grant" ? Answer::Grant : word == "deny" ? Answer::Deny : Answer::Wait);
    return CommandOutcome::Next();
}

std::string CheckReview(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
    if (auto e = CheckOneOf(line, 0, {"fail"}); !e.empty()) return e;
    return CheckOneOf(line, 1, {"request", "launch", "none"});
}

CommandOutcome RunReview(ScriptContext& ctx, const ScriptLine& line) {
    sdk::ReviewService* service = sdk::ReviewService::Of(ctx.world);
    if (!service) return CommandOutcome::Fail(1, "there is no review service in this run");
    using Failure = sdk::ReviewService::Failure;
    const std::string& word = line.args[1];
    service->SetFailure(word == "request" ? Failure::Request : word == "launch" ? Failure::Launch : Failure::None);
    return CommandOutcome::Next();
}

nlohmann::json DumpPopup(engine::World& world) {
    const game::RateManager* rate = FindInGameScene<game::RateManager>(world);
    if (!rate) return nullptr;
    int lit = 0;
    for (const auto& star : rate->starsOn)
        if (const engine::Node* n = star.get(); n && n->activeSelf()) ++lit;
    return {{"shown", rate->isShown()},
            {"backdropCloses", rate->backdropArmed()},
            {"feedback", rate->showFB},
            {"starsLit", lit},
            {"isNoShowPoup", rate->isNoShowPoup},
            {"reviewInfo", rate->hasReviewInfo()},
            {"starClicks", rate->starClicks()},
            {"lastStar", rate->lastStar() < 0 ? nlohmann::json(nullptr) : nlohmann::json(rate->lastStar())}};
}

nlohmann::json DumpRate(engine::World& world) {
    const game::RateManager* rate = FindInGameScene<game::RateManager>(world);
    const sdk::ReviewService* review = sdk::ReviewService::Of(world);
    return {{"IsCallShowRate", game::RateManager::IsCallShowRate()},
            {"IsRated", game::RateManager::IsRated()},
            {"IsCallShowRateBtnBack", game::RateManager::IsCallShowRateBtnBack()},
            {"offers", rate ? rate->offers() : 0},
            {"popup", DumpPopup(world)},
            {"review", review ? review->Dump() : nlohmann::json(nullptr)}};
}

nlohmann::json DumpNotifications(engine::World& world) {
    const sdk::LocalNotifications* service = sdk::LocalNotifications::Of(world);
    return service ? service->Dump() : nlohmann::json(nullptr);
}

}  // namespace

void AddEngagementCommands(CommandRegistry& registry) {
    registry.Add({"notifications", "notifications permission grant|deny|pending", CheckNotifications,
                  RunNotifications});
    registry.Add({"review", "review fail request|launch|none", CheckReview, RunReview});
}

void AddEngagementSections(StateDump& dump) {
    dump.Add("rate", DumpRate);
    dump.Add("notifications", DumpNotifications);
}

}  // namespace app
