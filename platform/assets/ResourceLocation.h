#pragma once
// A place the catalog is about to load a file from, as its location transform sees it:
//
//   catalog.AddLocationTransform([](const ResourceLocation& location) {
//       return location.bundleOptions ? Redirect(location) : location.internalId;
//   });
//
// Remote files carry bundle options (the hash the catalog expects); the transform may hand back the path of
// a local file with those bytes, which is then read instead of fetching the address. Whatever comes back is
// still checked against the catalog's size and hash before it is used.

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::platform::assets {

// What a remote file request carries beside its address.
struct BundleRequestOptions {
    std::string hash; // the catalog's sha256 of the file
    uint64_t size = 0;
};

struct ResourceLocation {
    // The address to load: a web address for remote files, a file path for local ones.
    std::string internalId;
    // The file's name (the last part of its path in the catalog).
    std::string primaryKey;
    // Present for remote files only.
    std::optional<BundleRequestOptions> bundleOptions = std::nullopt;
};

} // namespace orvel::platform::assets
