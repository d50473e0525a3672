/*
 * Fetches small JSON objects from the configuration host with fetch() and runs the login and gift
 * steps against the game server through mServer. A successful login stores the support ID and
 * calls checkEvent(), which adds up the egg gifts, parks the sum in the user section and calls
 * reportEvent(). Only when that report succeeds do the parked eggs move to the player's own count
 * and get saved. A step called while mServer is busy is dropped, not queued.
 */
#include "Classes/common/CVendraServerSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <utility>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CJsonText.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "Classes/utility/StringValue.h"
#include "engine/storage/UserDefaults.h"

namespace {

constexpr const char* kSupportEggEvent = "add_egg";

// Texts from the answers are shown in a window, shared or saved; what no window shows is cut off, and values
// that a cut would make wrong (an address, an identifier) are refused instead.
constexpr unsigned kMaxAnswerText = 512;  // characters of a title, page, button label or share message
constexpr std::size_t kMaxNewsPages = 32;
constexpr std::size_t kMaxUrlBytes = 2048;
constexpr unsigned kMaxSupportIDLength = 64;

std::string shortened(const std::string& text) { return CPlatformUtility::getSubUTFText(text, 0, kMaxAnswerText); }

// The pointer leads into the object itself and is good only while that object lives. A missing key
// gives null, but a key holding JSON null is found, and valueText() turns it into "null".
const picojson::value* member(const picojson::object& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found->second;
}

// Only a web address may be opened from the news; anything else counts as no link.
bool isWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Stops at the top instead of wrapping. With 32 bits, a = 4294967290 and b = 10 compare a with
// 4294967285, so the result is 4294967295; a plain sum would wrap to 4.
unsigned saturatingAdd(unsigned a, unsigned b) { return a > UINT_MAX - b ? UINT_MAX : a + b; }

}  // namespace

CVendraServerSystem::CVendraServerSystem()
    : mServer(engine::create<CLunafixServerManager>()), mConfigUrl(PlatformSettings::configUrl()) {}

bool CVendraServerSystem::init(std::string serverUrl, std::string salt, std::string configUrl) {
    mServer = engine::create<CLunafixServerManager>(std::move(serverUrl), std::move(salt));
    mConfigUrl = std::move(configUrl);
    return true;
}

CVendraServerSystem::~CVendraServerSystem() {
    // The handlers still waiting have captured this, so they must not run once the object is gone.
    for (const auto id : mFetches) engine::HttpClient::instance().cancel(id);
}

std::string CVendraServerSystem::valueText(const picojson::value& value) {
    if (value.is<std::string>()) return value.get<std::string>();
    if (value.is<double>()) {
        // The largest double takes 309 digits before the point in "%f" form; with sign, point, six
        // decimals and the closing zero that is 318 bytes, which fits.
        char text[512];
        std::snprintf(text, sizeof text, "%f", value.get<double>());
        return text;
    }
    if (value.is<bool>()) return value.get<bool>() ? "true" : "false";
    if (value.is<picojson::array>()) return "array";
    if (value.is<picojson::object>()) return "object";
    return "null";
}

unsigned CVendraServerSystem::valueNumber(const picojson::value& value) {
    // Going through text lets the server send 5 or "5": the number becomes "5.000000", and both
    // read as 5. A fraction is dropped, so 2.7 gives 2.
    return string2value<unsigned>(valueText(value));
}

void CVendraServerSystem::fetch(const std::string& path, std::function<void(const picojson::object&)> apply) {
    // An empty address switches the configuration host off, and apply never runs.
    if (mConfigUrl.empty()) return;
    engine::HttpRequest request;
    request.url = mConfigUrl + path;
    request.maxAnswerSize = CLunafixServerManager::kMaxAnswerSize;
    // The handler is built before send() returns the ID, so it shares this cell and reads the
    // number filled in afterwards.
    auto id = std::make_shared<engine::HttpClient::RequestId>(0);
    *id = engine::HttpClient::instance().send(
        std::move(request), [this, id, apply = std::move(apply)](const engine::HttpResponse& response) {
            // Done first, whatever the answer, so that the destructor cancels only requests still
            // open.
            std::erase(mFetches, *id);
            if (!response.succeeded()) return;
            picojson::value answer;
            if (!parseJsonText(answer, response.body).empty()) return;
            // Valid JSON of another shape is no answer.
            if (!answer.is<picojson::object>()) return;
            apply(answer.get<picojson::object>());
        });
    mFetches.push_back(*id);
}

void CVendraServerSystem::updateParameters() {
    fetch(kParametersPath, [](const picojson::object& parameters) {
        if (const auto* message = member(parameters, "share_message")) {
            // The line breaks are put in before the cut, so each counts as one character of the
            // 512 and no "<br>" is cut in half.
            SaveConfig()->setShareMessage(shortened(replaceString(valueText(*message), "<br>", "\n")));
        }
        if (const auto* frequency = member(parameters, "video_frequency")) {
            SaveConfig()->setVideoAdFrequency(valueNumber(*frequency));
        }
    });
}

void CVendraServerSystem::checkInformation(InformationCallback done) {
    // The callback runs only for a well-formed answer; after a failed request it is never called,
    // so a caller must not wait for it. Missing fields come as 0 or empty.
    fetch(kInformationPath, [done = std::move(done)](const picojson::object& news) {
        const auto text = [&](const char* key) {
            const auto* value = member(news, key);
            return value ? valueText(*value) : std::string();
        };
        const auto* number = member(news, "no");
        std::vector<std::string> messages;
        if (const auto* pages = member(news, "messages"); pages && pages->is<picojson::array>()) {
            for (const auto& page : pages->get<picojson::array>()) {
                if (messages.size() == kMaxNewsPages) break;
                messages.push_back(shortened(valueText(page)));
            }
        }
        std::string url = text("url");
        if (!isWebAddress(url) || url.size() > kMaxUrlBytes) url.clear();
        if (done)
            done(number ? valueNumber(*number) : 0, shortened(text("title")), std::move(messages),
                 shortened(text("action")), url);
    });
}

void CVendraServerSystem::login() {
    if (mServer->isBusy()) return;
    const auto info = fmt::format("ファン率: {} タマゴ購入: {}", Savedata()->getTotalFanPercentage(),
                                  engine::UserDefaults::instance().getInteger(kPurchasedEggsKey));
    mServer->login(
        this, [this](bool success, const picojson::value& answer) { onLoginFinished(success, answer); }, info);
}

void CVendraServerSystem::onLoginFinished(bool success, const picojson::value& answer) {
    if (!success || !answer.is<picojson::object>()) return;
    const auto* supportID = member(answer.get<picojson::object>(), "support_id");
    if (!supportID) return;
    const std::string id = valueText(*supportID);
    if (CPlatformUtility::getUTFTextLength(id) > kMaxSupportIDLength) return;
    SaveUser()->setUserID(id);
    checkEvent();
}

void CVendraServerSystem::checkEvent() {
    if (mServer->isBusy()) return;
    mServer->checkEvent(this,
                        [this](bool success, const picojson::value& answer) { onCheckEventFinished(success, answer); });
}

void CVendraServerSystem::onCheckEventFinished(bool success, const picojson::value& answer) {
    if (!success) return;
    // A lone object is wrapped into an array so that one loop handles both shapes. Entries of 3
    // and "2" under the egg event give a sum of 5; other events and incomplete entries are passed
    // over.
    picojson::array entries;
    if (answer.is<picojson::array>()) {
        entries = answer.get<picojson::array>();
    } else {
        entries.push_back(answer);
    }
    unsigned sum = 0;
    for (const auto& entry : entries) {
        if (!entry.is<picojson::object>()) continue;
        const auto& fields = entry.get<picojson::object>();
        const auto* event = member(fields, "event");
        const auto* value = member(fields, "value");
        if (!event || !value || valueText(*event) != kSupportEggEvent) continue;
        sum = saturatingAdd(sum, valueNumber(*value));
    }
    if (sum == 0) return;
    // Replaces an amount left from a report that failed; it does not add to it.
    SaveUser()->setSupportAddEgg(sum);
    reportEvent();
}

void CVendraServerSystem::reportEvent() {
    if (mServer->isBusy()) return;
    mServer->reportEvent(
        this, [this](bool success, const picojson::value& answer) { onReportEventFinished(success, answer); });
}

void CVendraServerSystem::onReportEventFinished(bool success, const picojson::value& answer) {
    if (!success) return;
    auto* user = SaveUser();
    // Read and cleared before the eggs are added, so a repeated answer finds 0 to add. Both
    // changes come before doSave(), so one save covers them together.
    const unsigned eggs = user->getSupportAddEgg();
    user->setSupportAddEgg(0);
    user->addEgg(eggs);
    Savedata()->doSave(true);
    CPlatformUtility::showAlert(
        kSupportTitle,
        fmt::format("オベルクスサポートより、金のタマゴ{}コが贈られました。画面を切り替えると反映されます。", eggs));
}

void CVendraServerSystem::reportLoadError(const char* value) {
    if (mServer->isBusy()) return;
    mServer->reportError("load_error", value ? value : "", this, [this](bool success, const picojson::value& answer) {
        onReportErrorFinished(success, answer);
    });
}
