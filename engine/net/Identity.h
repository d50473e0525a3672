#pragma once

#include <string>
#include <string_view>

namespace engine {

// The SHA-1 digest of the bytes, as 40 lowercase hexadecimal digits.
std::string sha1Hex(std::string_view bytes);

// A new random (version 4) identifier in its 36-character lowercase text form.
std::string createUuid();

}  // namespace engine
