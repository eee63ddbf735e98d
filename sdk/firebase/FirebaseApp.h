// The backend platform's start-up: a dependency check whose answer comes back on the main thread. How it
// answers is a setting, so that tests and scripts can have it ready, unavailable or never answering; without
// network it answers unavailable.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Platform;
}

namespace sdk {

class MainThreadQueue;

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };
std::string_view NameOf(DependencyStatus status);   // "Available", "UnavailableMissing", "UnavailableOther"

class FirebaseApp {
public:
    enum class Readiness { Ready, Unavailable, Silent };

    FirebaseApp(MainThreadQueue& mainThread, const engine::Platform* platform);

    // Asks once; `answer` runs on the main thread after `answerDelay()` seconds, or never when silent.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    const std::string& DefaultInstanceName() const { return name_; }   // "[DEFAULT]"

    Readiness readiness() const { return readiness_; }
    void SetReadiness(Readiness readiness) { readiness_ = readiness; }
    double answerDelay() const { return answerDelay_; }
    void SetAnswerDelay(double seconds) { answerDelay_ = seconds > 0.0 ? seconds : 0.0; }
    int checksAsked() const { return checksAsked_; }
    int checksAnswered() const { return checksAnswered_; }

private:
    MainThreadQueue& mainThread_;
    const engine::Platform* platform_;
    std::string name_ = "[DEFAULT]";
    Readiness readiness_ = Readiness::Ready;
    double answerDelay_ = 0.0;
    int checksAsked_ = 0;
    int checksAnswered_ = 0;
};

}  // namespace sdk
