/*
 * Hashes the bytes with OpenSSL's one-shot digest call and spells the result as lowercase hex.
 */
#include "platform/core/Sha256.h"

#include <openssl/evp.h>

namespace orvel::platform {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {}; // matches no catalog hash, so the bytes count as corrupt
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA3 becomes "a3", so 32 bytes give 64 digits.
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0xF]);
    }
    return text;
}

} // namespace orvel::platform
