#pragma once

#include <picojson.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/common/CLunafixServerManager.h"
#include "Classes/utility/TSingleton.h"

// The game's online services: the tunable parameters and the news from the configuration host, the login
// to the game server with its support gifts of golden eggs, and the report of unreadable save data. Every
// failure is silent and changes nothing; the next login tries again.
class CVendraServerSystem : public engine::Object, public TSingleton<CVendraServerSystem> {
public:
    using InformationCallback = std::function<void(unsigned no, std::string title, std::vector<std::string> messages,
                                                   std::string action, std::string url)>;
    static constexpr const char* kParametersPath = "/vendra3/parameters.txt";
    static constexpr const char* kInformationPath = "/vendra3/information_ios.txt";
    static constexpr const char* kAndroidInformationPath = "/vendra3/information_android.txt";
    static constexpr const char* kPurchasedEggsKey = "iap_value";
    static constexpr const char* kSupportTitle = "Obelux Support";

    // With the build's addresses and salt, unless init gives others.
    CVendraServerSystem();
    ~CVendraServerSystem() override;
    bool init() { return true; }
    bool init(std::string serverUrl, std::string salt, std::string configUrl);

    void updateParameters();
    void checkInformation(InformationCallback done);
    void login();
    void checkEvent();
    void reportEvent();
    void reportLoadError(const char* value);

    void onLoginFinished(bool success, const picojson::value& answer);
    void onCheckEventFinished(bool success, const picojson::value& answer);
    void onReportEventFinished(bool success, const picojson::value& answer);
    void onReportErrorFinished(bool success, const picojson::value& answer) {}

    CLunafixServerManager* getServerManager() const { return mServer.get(); }

    // A JSON value as text: a string as is, a number in "%f" form, and "true", "false", "null", "array" or
    // "object" for the rest.
    static std::string valueText(const picojson::value& value);
    // The unsigned number a value's text starts with; 0 for a negative or unreadable one.
    static unsigned valueNumber(const picojson::value& value);

private:
    void fetch(const std::string& path, std::function<void(const picojson::object&)> apply);

    engine::Ref<CLunafixServerManager> mServer;
    std::string mConfigUrl;
    std::vector<engine::HttpClient::RequestId> mFetches;
};
