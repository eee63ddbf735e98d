// A component that records every lifecycle call it receives into a shared journal, for order tests.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (auto f = onUpdate) f();  // a copy: the handler may replace itself
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

    std::function<void()> onAwake;
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { journal_.push_back(label_ + "." + what); }
    Journal& journal_;
    std::string label_;
};

// Never overrides Update, so the world must not put it on the per-frame list.
class Quiet : public engine::Component {};

}  // namespace testing_support
