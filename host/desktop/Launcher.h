#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// Starts a desktop program with its arguments, each passed as one argument and never through a shell,
// and does not wait for it. False when it could not be started.
using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
bool launchDetached(const std::vector<std::string>& arguments);

// Every byte outside the unreserved set (and `keep`) as %XX.
std::string percentEncode(const std::string& text, const std::string& keep = "");
// A mailto: link whose address, subject and body are percent-encoded.
std::string mailtoLink(const std::string& to, const std::string& subject, const std::string& body);

}  // namespace host
