// What the game asks of the device: screen size, network reachability and opening addresses. Reachability
// is read from the OS unless the automation driver has overridden it.
#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Platform {
public:
    virtual ~Platform() = default;

    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    bool headless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    bool IsNetworkReachable() const;
    void SetNetworkOverride(std::optional<bool> reachable) { networkOverride_ = reachable; }
    std::optional<bool> networkOverride() const { return networkOverride_; }

    // Opens a web or store address with the desktop's handler; only http(s) and market-like schemes pass.
    virtual bool OpenUrl(const std::string& url);

    // Whether this machine has a default route or a non-loopback interface that is up.
    static bool ReadOsReachability();

private:
    glm::ivec2 screenSize_{540, 960};
    bool headless_ = true;
    std::optional<bool> networkOverride_;
};

}  // namespace engine
