#pragma once

#include <string>
#include <vector>

// Addresses, keys and texts the build was configured with. All are empty unless the build sets them; an
// empty address sends nothing anywhere.
namespace PlatformSettings {
std::string serverUrl();
// The request salt of the game server; never written to the log.
std::string serverSalt();
std::string configUrl();
// The store page that asks for a review.
std::string storeUrl();
std::string videoKey();
// The maker's pages and support address that the menus open; a button whose link is empty opens nothing.
std::string helpUrl();
std::string newsUrl();
std::string privacyUrl();
std::string promotionUrl();
std::string supportMail();
// The store pages of the maker's other apps, in the order of their icons.
std::vector<std::string> promotedApps();
}  // namespace PlatformSettings
