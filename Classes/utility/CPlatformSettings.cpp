#include "Classes/utility/CPlatformSettings.h"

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
#ifndef VENDRA_VIDEO_KEY
#define VENDRA_VIDEO_KEY ""
#endif

namespace PlatformSettings {
std::string serverUrl() { return VENDRA_SERVER_URL; }
std::string serverSalt() { return VENDRA_SERVER_SALT; }
std::string configUrl() { return VENDRA_CONFIG_URL; }
std::string storeUrl() { return VENDRA_STORE_URL; }
std::string videoKey() { return VENDRA_VIDEO_KEY; }
}  // namespace PlatformSettings
