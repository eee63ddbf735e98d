// What the game asks of the device: screen size, network reachability and opening addresses. Reachability
// is read from the OS unless the automation driver has overridden it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/ReachabilityWatch.h"

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    // Dots per inch of the screen (160 is one density-independent pixel per pixel).
    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 160.0f; }
    // The part of the screen no notch or rounded corner covers, in pixels from the bottom-left corner:
    // (x, y, width, height). The whole screen unless the device (or a test) says otherwise.
    glm::vec4 safeArea() const {
        return safeArea_.value_or(glm::vec4(0.0f, 0.0f, float(screenSize_.x), float(screenSize_.y)));
    }
    void SetSafeArea(std::optional<glm::vec4> area) { safeArea_ = area; }
    // The frame-rate policy the game asks for; the desktop loop paces itself to the target and never waits for
    // the display's refresh, so a v-sync count is recorded only.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    bool headless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    // The OS's answer is kept until the kernel reports a change, so asking once a frame costs next to nothing.
    bool IsNetworkReachable() const;
    void SetNetworkOverride(std::optional<bool> reachable) { networkOverride_ = reachable; }
    std::optional<bool> networkOverride() const { return networkOverride_; }

    // Opens a web or store address with the desktop's handler; only http(s) and market-like schemes pass.
    virtual bool OpenUrl(const std::string& url);

    // Opens the desktop's network settings with the first settings program found on PATH (GNOME, KDE, the
    // NetworkManager editor); false when there is none, or headless, where nothing is opened.
    virtual bool OpenNetworkSettings();
    // Collects the settings programs that have exited, without waiting for the others; called once a frame,
    // so none lingers as a zombie until the game exits.
    void ReapChildren();
    std::size_t childrenRunning() const { return children_.size(); }

    // Whether this machine has a default route or a non-loopback interface that is up.
    static bool ReadOsReachability();

private:
    glm::ivec2 screenSize_{540, 960};
    float dpi_ = 160.0f;
    std::optional<glm::vec4> safeArea_;
    int targetFrameRate_ = 60;
    int vSyncCount_ = 0;
    bool headless_ = true;
    std::optional<bool> networkOverride_;
    mutable std::unique_ptr<ReachabilityWatch> reachability_;   // made when the OS is first asked
    std::vector<int> children_;   // process ids of the programs started and not yet collected
};

}  // namespace engine
