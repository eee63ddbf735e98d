// The rate section reads the flags through RateManager's class-wide properties, so it shows what the stores
// hold, even before the game scene has loaded.
#include "app/automation/EngagementCommands.h"

#include <array>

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

// Both commands are "VERB CHOICE": a fixed first word, then one of three choices that picks a setting.
struct Choice3 {
    // Both fields point at string literals, so nothing here owns or frees text. They are compared
    // with std::string words, which compares the characters and not the addresses.
    const char* verb;
    // The order matters: the position of a word here is the index into the array of settings in
    // the matching run function. Reordering one without the other would silently pick the wrong
    // setting.
    std::array<const char*, 3> choices;
};
constexpr Choice3 kPermission{"permission", {"grant", "deny", "pending"}};
constexpr Choice3 kReviewFail{"fail", {"request", "launch", "none"}};

// Tests the count first, so that both words exist, then the verb, then the choice. Each failure
// names the word that was found and what was expected in its place.
std::string CheckChoice3(const ScriptLine& line, const Choice3& c) {
    if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
    if (line.args[0] != c.verb) return "expected '" + std::string(c.verb) + "', not '" + line.args[0] + "'";
    for (const char* w : c.choices)
        if (line.args[1] == w) return "";
    return "expected " + std::string(c.choices[0]) + "|" + c.choices[1] + "|" + c.choices[2] + ", not '" +
           line.args[1] + "'";
}

// The index of the chosen word (the check has passed).
int ChoiceIndex(const ScriptLine& line, const Choice3& c) {
    for (int i = 0; i < 3; ++i)
        if (line.args[1] == c.choices[static_cast<std::size_t>(i)]) return i;
    // Reached only for a word that is not among the choices, which the check rules out; it also
    // keeps the index within the array.
    return 0;
}

// A missing service can be reported only when the command runs, because a check is given the line
// and not the world.
CommandOutcome RunNotifications(ScriptContext& ctx, const ScriptLine& line) {
    sdk::LocalNotifications* service = sdk::LocalNotifications::Of(ctx.world);
    if (!service) return CommandOutcome::Fail(1, "there is no notification service in this run");
    using Answer = sdk::LocalNotifications::PlayerAnswer;
    // In the order of kPermission's words: `pending` is at index 2 and so selects Answer::Wait.
    constexpr Answer answers[] = {Answer::Grant, Answer::Deny, Answer::Wait};
    service->SetPlayerAnswer(answers[ChoiceIndex(line, kPermission)]);
    return CommandOutcome::Next();
}

CommandOutcome RunReview(ScriptContext& ctx, const ScriptLine& line) {
    sdk::ReviewService* service = sdk::ReviewService::Of(ctx.world);
    if (!service) return CommandOutcome::Fail(1, "there is no review service in this run");
    using Failure = sdk::ReviewService::Failure;
    // In the order of kReviewFail's words: `launch` is at index 1 and selects Failure::Launch,
    // while `none` at index 2 selects Failure::None.
    constexpr Failure failures[] = {Failure::Request, Failure::Launch, Failure::None};
    service->SetFailure(failures[ChoiceIndex(line, kReviewFail)]);
    return CommandOutcome::Next();
}

// Gives null when the game scene or its RateManager is not there. An expectation on
// /rate/popup/shown then fails as a missing value, not as false.
nlohmann::json DumpPopup(engine::World& world) {
    const game::RateManager* rate = FindInGameScene<game::RateManager>(world);
    if (!rate) return nullptr;
    int lit = 0;
    // A star reference may be empty, so it is tested before the node is asked whether it is
    // active.
    for (const auto& star : rate->starsOn)
        if (const engine::Node* n = star.get(); n && n->activeSelf()) ++lit;
    // A negative lastStar is written as null, so 0 and up are the only numbers a script can see
    // there.
    return {{"shown", rate->isShown()},
            {"backdropCloses", rate->backdropArmed()},
            {"feedback", rate->showFB},
            {"starsLit", lit},
            {"isNoShowPoup", rate->isNoShowPoup},
            {"reviewInfo", rate->hasReviewInfo()},
            {"starClicks", rate->starClicks()},
            {"lastStar", rate->lastStar() < 0 ? nlohmann::json(nullptr) : nlohmann::json(rate->lastStar())}};
}

// The three flags come from static calls and need no instance. The other entries fall back one by
// one: without a RateManager `offers` is 0 and `popup` null, and without a review service `review`
// is null.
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

// The check and the run function of a command must use the same Choice3, since the index taken at
// run time has a meaning only for words that the check accepted.
void AddEngagementCommands(CommandRegistry& registry) {
    registry.Add({"notifications", "notifications permission grant|deny|pending",
                  [](const ScriptLine& l) { return CheckChoice3(l, kPermission); }, RunNotifications});
    registry.Add({"review", "review fail request|launch|none",
                  [](const ScriptLine& l) { return CheckChoice3(l, kReviewFail); }, RunReview});
}

// The names given here are the first part of an expectation's pointer, as in /rate/IsRated, so
// renaming a section breaks the scripts that read it.
void AddEngagementSections(StateDump& dump) {
    dump.Add("rate", DumpRate);
    dump.Add("notifications", DumpNotifications);
}

}  // namespace app
