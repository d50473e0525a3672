#pragma once

#include <picojson.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"

// The client of the game's own server: login, the check for pending events, the report that they were
// applied, and the error report. Every request is a form POST whose answer is JSON, handed to the asker.
// One request is in flight at a time; a request made meanwhile is dropped without an answer. With no
// server address set, nothing is sent.
class CLunafixServerManager : public engine::Object {
public:
    using Parameters = std::map<std::string, std::string>;
    // Called with whether the answer came and parsed, and the parsed answer (null when none came).
    using Callback = std::function<void(bool success, const picojson::value& answer)>;
    static constexpr const char* kApplicationTitle = "ほかほかヴェンドラ3";
    static constexpr const char* kUUIDKey = "UUID";
    static constexpr std::chrono::milliseconds kTimeout{15000};
    // Every answer the game takes, from this server or the configuration host, is a few short fields; a
    // larger one is refused as a failed request.
    static constexpr std::size_t kMaxAnswerSize = 64 * 1024;

    // With the build's server address and salt, unless init gives others.
    CLunafixServerManager();
    ~CLunafixServerManager() override;
    bool init() { return true; }
    bool init(std::string baseUrl, std::string salt);

    virtual void login(engine::Object* target, Callback callback, const std::string& info);
    virtual void checkEvent(engine::Object* target, Callback callback);
    virtual void reportEvent(engine::Object* target, Callback callback);
    virtual void reportError(const std::string& errorType, const std::string& value, engine::Object* target,
                             Callback callback);

    bool isBusy() const { return mBusy; }
    std::string getUUID();
    static std::string sha1(const std::string& bytes);
    // The form body: key=value pairs in key order joined by "&", each key and value percent-encoded, so that
    // a value holding "&", "=" or a space stays one value.
    static std::string createQueryWithDictionary(const Parameters& parameters);
    void setDefaultParameterToDictionary(Parameters* parameters);
    void sendRequest(const char* path, Parameters& parameters, engine::Object* target, Callback callback);

    void setTimeout(std::chrono::milliseconds timeout) { mTimeout = timeout; }

private:
    void onResponse(const engine::HttpResponse& response);

    std::string mBaseUrl;
    std::string mSalt;
    std::chrono::milliseconds mTimeout = kTimeout;
    // The asker is held weakly: a target destroyed before its answer gets no call.
    engine::WeakRef<engine::Object> mTarget;
    bool mHasTarget = false;
    Callback mCallback;
    bool mBusy = false;
    engine::HttpClient::RequestId mRequest = 0;
};
