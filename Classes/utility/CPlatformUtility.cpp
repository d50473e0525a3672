/*
 * Forwards the game's requests to whichever host is installed at the moment of the call; nothing
 * is cached here, so a newly installed host takes effect on the next call. Many functions pass
 * their arguments straight on. Others drop a request without a target, replace a notification by
 * id, or measure text in characters rather than bytes by going through UTF-32.
 */
#include "Classes/utility/CPlatformUtility.h"

#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CPlatformSettings.h"
#include "engine/text/TextLayout.h"

void CPlatformUtility::openUrl(const std::string& url) {
    // An address the build left empty stops here, so openReviewPage() can pass the store page on
    // unchecked.
    if (!url.empty()) PlatformHost().openUrl(url);
}

void CPlatformUtility::openReviewPage() { openUrl(PlatformSettings::storeUrl()); }
std::string CPlatformUtility::getAppVersion() { return PlatformHost().getAppVersion(); }
std::string CPlatformUtility::getDeviceName() { return PlatformHost().getDeviceName(); }
std::string CPlatformUtility::getSystemName() { return PlatformHost().getSystemName(); }
std::string CPlatformUtility::createUUID() { return PlatformHost().createUUID(); }
void CPlatformUtility::removeNotification(int id) { PlatformHost().removeNotification(id); }

void CPlatformUtility::setNotification(const std::string& message, int delay, const std::string& text, int badge,
                                       int id) {
    // The old notification goes first; in the other order the removal would take away the one just
    // set, as both share the id.
    removeNotification(id);
    PlatformHost().setNotification(message, delay, text, id);
}

void CPlatformUtility::removeAllNotifications() { PlatformHost().removeAllNotifications(); }

void CPlatformUtility::sendMail(const std::string& to, const std::string& subject, const std::string& body) {
    if (!to.empty()) PlatformHost().sendMail(to, subject, body);
}

void CPlatformUtility::shareMessageSimple(const std::string& message, const std::string& imagePath) {
    PlatformHost().shareMessageSimple(message, imagePath);
}

void CPlatformUtility::showAlert(const std::string& title, const std::string& text) {
    PlatformHost().showAlert(title, text);
}

std::string CPlatformUtility::getSubUTFText(const std::string& text, unsigned start, unsigned length) {
    const std::u32string characters = engine::utf8ToUtf32(text);
    // substr throws when start lies beyond the end, so such a start gives an empty text instead. A
    // length that is too long is simply cut: start 1 and length 5 on "あいう" gives "いう".
    if (start >= characters.size()) return "";
    return engine::utf32ToUtf8(std::u32string_view(characters).substr(start, length));
}

unsigned CPlatformUtility::getUTFTextLength(const std::string& text) {
    return static_cast<unsigned>(engine::utf8ToUtf32(text).size());
}

void CPlatformUtility::showPlusOneButton() { PlatformHost().showPlusOneButton(); }
void CPlatformUtility::dismissPlusOneButton() { PlatformHost().dismissPlusOneButton(); }
void CPlatformUtility::onBackKeyPushed() { PlatformHost().onBackKeyPushed(); }

void CAnalyticsUtility::setUserID(const std::string& id) { PlatformHost().reportScreen(id); }
void CAnalyticsUtility::reportScreen(const std::string& name) { PlatformHost().reportScreen(name); }

void CAnalyticsUtility::reportEvent(const std::string& category, const std::string& action, const std::string& label,
                                    int value) {
    PlatformHost().reportEvent(category, action, label, value);
}

void CAnalyticsUtility::reportEvent(const std::string& action) { reportEvent(kCommonCategory, action, "", 0); }

void CRankingManager::setup() { PlatformHost().setupRanking(); }
void CRankingManager::showUI() { PlatformHost().showRankingUI(); }

void CRankingManager::sendScore(const char* boardId, unsigned long long score) {
    // A std::string cannot be built from a null pointer, so a null board id is sent as an empty
    // one.
    PlatformHost().sendRankingScore(boardId ? boardId : "", static_cast<std::int64_t>(score));
}

bool CRankingManager::isAvailable() { return PlatformHost().isRankingAvailable(); }
