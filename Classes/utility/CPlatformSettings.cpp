/*
 * Turns build-time macros into strings that callers read through functions, so no caller depends
 * on a macro. Each macro falls back to an empty string when the build does not define it, which
 * keeps the code compiling without any configuration.
 */
#include "Classes/utility/CPlatformSettings.h"

#include <string_view>

#ifndef VENDRA_SERVER_URL
#define VENDRA_SERVER_URL ""
#endif
#ifndef VENDRA_SERVER_SALT
#define VENDRA_SERVER_SALT ""
#endif
#ifndef VENDRA_CONFIG_URL
#define VENDRA_CONFIG_URL ""
#endif
#ifndef VENDRA_STORE_URL
#define VENDRA_STORE_URL ""
#endif
#ifndef VENDRA_PROMOTED_APPS
#define VENDRA_PROMOTED_APPS ""
#endif
#ifndef VENDRA_VIDEO_KEY
#define VENDRA_VIDEO_KEY ""
#endif
#ifndef VENDRA_HELP_URL
#define VENDRA_HELP_URL ""
#endif
#ifndef VENDRA_NEWS_URL
#define VENDRA_NEWS_URL ""
#endif
#ifndef VENDRA_PRIVACY_URL
#define VENDRA_PRIVACY_URL ""
#endif
#ifndef VENDRA_PROMOTION_URL
#define VENDRA_PROMOTION_URL ""
#endif
#ifndef VENDRA_SUPPORT_MAIL
#define VENDRA_SUPPORT_MAIL ""
#endif

namespace PlatformSettings {
std::string serverUrl() { return VENDRA_SERVER_URL; }
std::string serverSalt() { return VENDRA_SERVER_SALT; }
std::string configUrl() { return VENDRA_CONFIG_URL; }
std::string storeUrl() { return VENDRA_STORE_URL; }
std::string videoKey() { return VENDRA_VIDEO_KEY; }
std::string helpUrl() { return VENDRA_HELP_URL; }
std::string newsUrl() { return VENDRA_NEWS_URL; }
std::string privacyUrl() { return VENDRA_PRIVACY_URL; }
std::string promotionUrl() { return VENDRA_PROMOTION_URL; }
std::string supportMail() { return VENDRA_SUPPORT_MAIL; }

// Pages are separated by '|' and empty pieces are dropped: "a||b|" gives "a" and "b".
std::vector<std::string> promotedApps() {
    std::vector<std::string> pages;
    std::string_view list = VENDRA_PROMOTED_APPS;
    while (!list.empty()) {
        const auto end = list.find('|');
        // Without a further '|', end is npos and substr takes the whole rest, so the last page
        // needs no closing separator. The loop must then stop before npos + 1 wraps to 0.
        if (const auto page = list.substr(0, end); !page.empty()) pages.emplace_back(page);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return pages;
}
}  // namespace PlatformSettings
