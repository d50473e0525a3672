/*
 * Sends the game's requests to its server and hands each parsed answer back to the asker. The
 * public request methods only choose a path and their own parameters; sendRequest adds the common
 * ones, records the asker and posts the form, and onResponse later ends the request and calls
 * back. The busy flag, target and callback describe the single request in flight.
 */
#include "Classes/common/CLunafixServerManager.h"

#include <utility>

#include "Classes/utility/CJsonText.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/net/Identity.h"
#include "engine/storage/UserDefaults.h"

namespace {
// Paths begin with a slash and are appended directly to the base address.
constexpr const char* kLoginPath = "/main/login";
constexpr const char* kCheckEventPath = "/main/check/event";
constexpr const char* kReportEventPath = "/main/report/event";
constexpr const char* kReportErrorPath = "/main/report/error";
}  // namespace

CLunafixServerManager::CLunafixServerManager()
    : mBaseUrl(PlatformSettings::serverUrl()), mSalt(PlatformSettings::serverSalt()) {}

bool CLunafixServerManager::init(std::string baseUrl, std::string salt) {
    mBaseUrl = std::move(baseUrl);
    mSalt = std::move(salt);
    return true;
}

CLunafixServerManager::~CLunafixServerManager() {
    // The response handler holds a plain pointer to this object, so it must not run after
    // destruction.
    if (mBusy) engine::HttpClient::instance().cancel(mRequest);
}

void CLunafixServerManager::login(engine::Object* target, Callback callback, const std::string& info) {
    Parameters parameters{{"info", info}};
    sendRequest(kLoginPath, parameters, target, std::move(callback));
}

void CLunafixServerManager::checkEvent(engine::Object* target, Callback callback) {
    Parameters parameters;
    sendRequest(kCheckEventPath, parameters, target, std::move(callback));
}

void CLunafixServerManager::reportEvent(engine::Object* target, Callback callback) {
    Parameters parameters;
    sendRequest(kReportEventPath, parameters, target, std::move(callback));
}

void CLunafixServerManager::reportError(const std::string& errorType, const std::string& value, engine::Object* target,
                                        Callback callback) {
    Parameters parameters{{"error_type", errorType}, {"value", value}};
    sendRequest(kReportErrorPath, parameters, target, std::move(callback));
}

std::string CLunafixServerManager::getUUID() {
    auto& defaults = engine::UserDefaults::instance();
    std::string uuid = defaults.getString(kUUIDKey);
    if (uuid.empty()) {
        uuid = CPlatformUtility::createUUID();
        // An empty identifier is returned but not stored, so the next call tries to create one
        // again.
        if (!uuid.empty()) {
            defaults.setString(kUUIDKey, uuid);
            defaults.flush();
        }
    }
    return uuid;
}

std::string CLunafixServerManager::sha1(const std::string& bytes) { return engine::sha1Hex(bytes); }

std::string CLunafixServerManager::createQueryWithDictionary(const Parameters& parameters) {
    return engine::HttpClient::formEncode(parameters);
}

void CLunafixServerManager::setDefaultParameterToDictionary(Parameters* parameters) {
    const std::string uuid = getUUID();
    // try_emplace keeps a value the caller has already put under the same key; only absent keys
    // are filled in.
    parameters->try_emplace("user_id", uuid);
    // The hash covers the stored identifier followed directly by the salt, in that order.
    parameters->try_emplace("hash", sha1(uuid + mSalt));
    parameters->try_emplace("application", kApplicationTitle);
    parameters->try_emplace("version", CPlatformUtility::getAppVersion());
    parameters->try_emplace("device", CPlatformUtility::getDeviceName());
    parameters->try_emplace("system", CPlatformUtility::getSystemName());
}

void CLunafixServerManager::sendRequest(const char* path, Parameters& parameters, engine::Object* target,
                                        Callback callback) {
    // Tested before any member changes, so a dropped request leaves the target and callback of the
    // one in flight untouched.
    if (mBusy || mBaseUrl.empty()) return;
    mTarget = target;
    // An expired weak reference and one that was never set both lock to null; this flag tells them
    // apart, so that a request without a target still gets its answer.
    mHasTarget = target != nullptr;
    mCallback = std::move(callback);
    mBusy = true;

    // Must come before the body is encoded, or the common parameters would not be sent. It also
    // adds them to the caller's map.
    setDefaultParameterToDictionary(&parameters);
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = mBaseUrl + path;
    request.body = createQueryWithDictionary(parameters);
    request.timeout = mTimeout;
    request.maxAnswerSize = kMaxAnswerSize;
    // The answer is delivered by the frame loop's poll; this object lives as long as its owner, which
    // cancels the request when it goes.
    mRequest = engine::HttpClient::instance().send(
        std::move(request), [this](const engine::HttpResponse& response) { onResponse(response); });
}

void CLunafixServerManager::onResponse(const engine::HttpResponse& response) {
    // The busy flag and stored callback are cleared before the callback runs, so it can start the
    // next request from inside itself.
    mBusy = false;
    const Callback callback = std::exchange(mCallback, nullptr);
    // The strong reference keeps the target alive until its callback has returned.
    const engine::Ref<engine::Object> target = mTarget.lock();
    const bool deliver = callback && (!mHasTarget || target);
    if (!response.succeeded()) {
        if (deliver) callback(false, picojson::value());
        return;
    }
    picojson::value answer;
    const std::string error = parseJsonText(answer, response.body);
    // An answer that arrives but does not parse also counts as a failure.
    if (deliver) callback(error.empty(), answer);
}
