// The facade's calls that take a drawn picture: the album and the picture share.
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/services/AlbumStandIn.h"
#include "sdk/core/SDK.h"

#include <random>

namespace orvel::sdk {
namespace {

// Writes a drawn texture as a PNG into the photo album, or turns one into PNG bytes for the share
// call. The album is a plain pointer in a context slot: SetAlbum stores it and SaveAlbum reads it
// back, so a save with no album set logs an error and returns false.
constexpr std::string_view kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

struct SDKAlbumSeam {
    platform::services::AlbumStandIn* album = nullptr;
};
platform::services::AlbumStandIn* InstalledAlbum() {
    return platform::ContextSlot<SDKAlbumSeam>().album;
}

// A random (version 4) GUID as text.
std::string NewGuid() {
    static std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        int value = nibble(device);
        if (i == 12) {
            value = 4;
        } else if (i == 16) {
            // The top bit is fixed and two random bits stay, so the digit is 8, 9, a or b: a drawn
            // 6 gives 8 | 2 = 10, written as "a".
            value = 8 | (value & 3);
        }
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            text += '-';
        }
        text += "0123456789abcdef"[value];
    }
    return text;
}

} // namespace

void SDK::SetAlbum(platform::services::AlbumStandIn* album) {
    platform::ContextSlot<SDKAlbumSeam>().album = album;
}

bool SDK::SaveAlbum(const platform::render::Texture2D& texture) {
    platform::services::AlbumStandIn* album = InstalledAlbum();
    if (album == nullptr) {
        platform::log::Error("[SDK] no photo album");
        return false;
    }
    // The player is asked only when the permission is not held yet.
    if (!album->HasPermission(kStoragePermission) && !album->RequestPermission(kStoragePermission)) {
        platform::log::Warning("No Permission");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(album->Folder(), ec);
    const std::string name = NewGuid() + ".png";
    // ec is tested first, so nothing is written after a folder failure; a folder that already
    // exists is no error.
    if (ec || !texture.WritePngFile(album->Folder(), name)) {
        platform::log::Error("[SDK] the picture could not be written to the album");
        return false;
    }
    album->MediaScan(album->Folder() / name);
    return true;
}

platform::Task<ShareResult> SDK::ShareImageAsync(ESDKType type, std::string caption,
                                                 const platform::render::Texture2D& texture) {
    // The picture is encoded before the task exists, so the task needs no reference to the
    // texture.
    return ShareImageAsync(type, std::move(caption), texture.EncodeToPNG());
}

} // namespace orvel::sdk
