#pragma once
// Settings of the object-storage client: the region's host suffix and the account's two keys.
//
// None of them is built into the program. They come from settings.json ("object_storage_suffix",
// "object_storage_public_key", "object_storage_private_key") and have no default: until all three are set
// the client reports itself unavailable and sends nothing. The keys are Secrets, so no log line shows them.
// The public key travels in every request's signature; the private key only keys the signature.

#include "platform/device/Secret.h"

#include <string>
#include <string_view>

namespace orvel::platform::device {
struct Settings;
}

namespace orvel::shell {

struct ObjectStorageConfig {
    // The client version sent in the user agent.
    static constexpr std::string_view VERSION = "1.0.2";
    static constexpr std::string_view kProductToken = "OrvelObjectStorage";

    // A leading dot and the region's domain (".storage.example.com"); a bucket's host is the bucket name
    // followed by it.
    std::string proxySuffix;
    platform::device::Secret publicKey;
    platform::device::Secret privateKey;

    static ObjectStorageConfig FromSettings(const platform::device::Settings& settings);

    bool IsAvailable() const { return !proxySuffix.empty() && !publicKey.Empty() && !privateKey.Empty(); }
    // "OrvelObjectStorage/1.0.2".
    static std::string GetUserAgent();
};

} // namespace orvel::shell
