/*
 * Copies the object-storage settings into the client's own configuration and builds its user agent
 * from the product token and version.
 */
#include "shell/storage/ObjectStorageConfig.h"

#include "platform/device/Settings.h"

namespace orvel::shell {

ObjectStorageConfig ObjectStorageConfig::FromSettings(const platform::device::Settings& settings) {
    // The values are matched to the members by position. Both keys have the same type, so swapping
    // them would still compile.
    return {settings.objectStorageSuffix, settings.objectStoragePublicKey, settings.objectStoragePrivateKey};
}

std::string ObjectStorageConfig::GetUserAgent() {
    return std::string(kProductToken) + "/" + std::string(VERSION);
}

} // namespace orvel::shell
