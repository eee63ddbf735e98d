// A GL ES 3.0 context with no window, for headless screenshots: Mesa's surfaceless platform first, then a
// small pbuffer on the default display. Made only when a headless run asks for a picture.
#pragma once
#include <memory>

namespace engine {

class EglOffscreen {
public:
    // Null, with the reason logged, when no context can be made.
    static std::unique_ptr<EglOffscreen> Create();
    ~EglOffscreen();
    bool MakeCurrent();

private:
    EglOffscreen() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace engine
