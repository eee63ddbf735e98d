// The attribution service: started with a developer key, an app id and a listener of conversion data; in-app
// events without values; the device id; and the ad-revenue connector. Events go to the run's event stream.
// On start the desktop has no install referrer, so conversion data answers "Organic" on the main thread.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace sdk {

class EventStream;
class MainThreadQueue;

class AppsFlyerConversionListener {
public:
    virtual ~AppsFlyerConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AppsFlyer {
public:
    // `folder`: where the device id is kept; empty: a new id every run.
    AppsFlyer(MainThreadQueue& mainThread, EventStream& stream, std::filesystem::path folder);

    void InitSDK(const std::string& devKey, const std::string& appId, AppsFlyerConversionListener* listener);
    void StartSDK();
    void RemoveListener(AppsFlyerConversionListener* listener) {
        if (listener_ == listener) listener_ = nullptr;
    }
    bool started() const { return started_; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {});
    const std::string& GetAppsFlyerId() const { return deviceId_; }

    // The ad-revenue connector.
    void StartAdRevenue() { adRevenueStarted_ = true; }
    bool adRevenueStarted() const { return adRevenueStarted_; }
    void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationNetwork, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& additional);

private:
    MainThreadQueue& mainThread_;
    EventStream& stream_;
    std::string deviceId_;
    std::string appId_;
    AppsFlyerConversionListener* listener_ = nullptr;
    bool initialised_ = false;
    bool started_ = false;
    bool adRevenueStarted_ = false;
};

}  // namespace sdk
