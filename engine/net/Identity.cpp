/*
 * Makes text identifiers: a hexadecimal digest with OpenSSL and a random UUID with libuuid.
 */
#include "engine/net/Identity.h"

#include <openssl/evp.h>
#include <uuid/uuid.h>

#include <array>

namespace engine {
namespace {

constexpr std::size_t kUuidTextSize = 36;

}  // namespace

std::string sha1Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestSize = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestSize, EVP_sha1(), nullptr);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int index = 0; index < digestSize; ++index) {
        // High half first, so the byte 0x0A becomes "0a".
        hex += kDigits[digest[index] >> 4];
        hex += kDigits[digest[index] & 0xF];
    }
    return hex;
}

std::string createUuid() {
    uuid_t identifier;
    uuid_generate_random(identifier);
    // uuid_unparse_lower() also writes a terminating zero, hence the extra character, which the
    // returned string leaves out.
    std::array<char, kUuidTextSize + 1> text{};
    uuid_unparse_lower(identifier, text.data());
    return std::string(text.data(), kUuidTextSize);
}

}  // namespace engine
