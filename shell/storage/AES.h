#pragma once
// AES-128 in ECB mode with PKCS#7 padding: the cipher of the local save file and of the account channel.
//
// The key is the settings' `aesKey` (settings.json "aes_key"), whose default is the key every file so far
// was written with. It is never logged.
//
//   AES aes(device.GetSettings().aesKey);
//   std::optional<std::string> cipher = aes.Encrypt(record.SerializeAsString());
//   std::optional<std::string> plain = aes.Decrypt(*cipher, &error);
//
// ECB enciphers each 16-byte block on its own, with no initialisation vector; padding adds 1 to 16 bytes
// (a whole block when the input is a multiple of 16), so a cipher text is a non-empty multiple of 16 bytes.
// A fresh cipher context per call: an AES object may be used from any thread.

#include "platform/device/Secret.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class AES {
public:
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kBlockSize = 16;

    // A key of another size than 16 bytes logs an error once; every call then fails.
    explicit AES(platform::device::Secret key);

    bool HasValidKey() const { return m_key.Size() == kKeySize; }

    // Nothing only when the key is unusable or the cipher library fails.
    std::optional<std::string> Encrypt(std::string_view plain) const;
    // Nothing, with the reason in `error`, for a length that is not a non-empty multiple of 16 or a padding
    // that does not check out (a damaged file, or one written with another key).
    std::optional<std::string> Decrypt(std::string_view cipher, std::string* error = nullptr) const;

private:
    platform::device::Secret m_key;
};

} // namespace orvel::shell
