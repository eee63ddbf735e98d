// The simulated networks' ads as a player sees them, drawn with the engine's UI above every screen and each
// marked "Test ad": a full-screen ad (interstitial, rewarded video, app-open) and placed views (banner, medium
// rectangle, collapsible banner) at a named position or at density-independent coordinates. Their buttons are
// named nodes a script can tap. Timers run on real time: an ad plays on while the game stands still.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "sdk/adnetwork/AdFormat.h"
#include "sdk/adnetwork/AdViewPosition.h"
#include "sdk/adnetwork/HouseAd.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace sdk {

class AdNetwork;

class TestAdViews {
public:
    using ViewId = int;

    struct FullScreenHandlers {
        std::function<void()> clicked;   // the call to action was tapped
        std::function<void()> rewarded;  // a rewarded video ran to its end
        std::function<void()> closed;    // the player closed the ad (a rewarded video before its end forfeits)
    };

    explicit TestAdViews(AdNetwork& network);
    ~TestAdViews();

    // Interstitial and app-open: the close button shows after the network's close delay. Rewarded: a countdown;
    // the close is there from the start.
    void ShowFullScreen(AdFormat format, const HouseAd& ad, FullScreenHandlers handlers);
    bool fullScreenOpen() const;

    // Placed views; created hidden. Sizes and coordinates are density-independent units.
    ViewId CreatePlaced(AdFormat format, glm::vec2 sizeDp);
    void SetContent(ViewId id, const HouseAd& ad);
    void PlaceNamed(ViewId id, AdViewPosition position);
    void PlaceDp(ViewId id, glm::vec2 topLeftDp);
    void SetWidthDp(ViewId id, float widthDp);
    void SetVisible(ViewId id, bool visible);
    void SetOnClick(ViewId id, std::function<void()> onClick);
    void Destroy(ViewId id);
    bool visible(ViewId id) const;
    bool expanded(ViewId id) const;  // a collapsible banner that has not collapsed yet

    float pixelsPerDp() const;    // the screen's density
    float unitsPerPixel() const;  // canvas units per screen pixel

    engine::Node* overlay();    // the canvas the ads (and the consent form) draw on; built on first use
    void Tick(double realNow);  // the frame's turn: close delays, countdowns, collapsing
    void Forget();              // the world is going away: drop every node reference
    nlohmann::json Dump() const;

private:
    struct FullScreen {
        AdFormat format = AdFormat::Interstitial;
        engine::Ref<engine::Node> root;
        engine::Ref<engine::Node> close;
        engine::Ref<engine::Label> closeText;
        engine::Ref<engine::Label> countdown;
        FullScreenHandlers handlers;
        double opened = 0.0;
        bool rewarded = false;
        bool open = false;
    };
    struct Placed {
        AdFormat format = AdFormat::Banner;
        engine::Ref<engine::Node> root;
        glm::vec2 sizeDp{0.0f};
        float expandDp = 0.0f;  // extra height while a collapsible banner is open
        float laidOutExtra = 0.0f;  // canvas units of that extra height in the rect as last laid out
        bool visible = false;
        bool expanded = false;
        bool everShown = false;  // only a view's first showing may open it large
        std::optional<AdViewPosition> named;  // placed by a named position, kept when its size changes
        double shownAt = 0.0;
        std::function<void()> onClick;
        std::string adName;
    };

    void BuildFullScreen();
    void CloseFullScreen();
    void Layout(Placed& view);
    void PlaceAt(Placed& view, glm::vec2 topLeftDp);
    void Collapse(Placed& view);
    engine::Node* BuildPlacedNode(AdFormat format, ViewId id);

    AdNetwork& network_;
    engine::Ref<engine::Node> overlay_;
    FullScreen full_;
    std::map<ViewId, Placed> placed_;
    ViewId nextId_ = 1;
    double lastOpenedLarge_ = -1.0;  // real time a collapsible banner last opened large; < 0: never
};

}  // namespace sdk
