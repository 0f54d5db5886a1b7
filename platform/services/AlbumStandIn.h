#pragma once
// The photo album's desktop stand-in: the album folder (<data>/DCIM/Brindle), the storage permission
// (granted or refused as configured, asked for once), and the media scan that makes a written picture
// show up (recorded). It knows nothing of the game. Main thread only.
//
//   AlbumStandIn album(AlbumOptions::FromServices(settings.services, data, data / "services"));
//   if (album.HasPermission(kStoragePermission) || album.RequestPermission(kStoragePermission)) ...
//
// Settings ("services"): "album_permission" = "refused" refuses it; otherwise it is granted when asked.

#include "platform/services/ServiceSink.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::services {

struct AlbumOptions {
    std::filesystem::path folder; // the album folder
    std::optional<std::filesystem::path> sinkFolder;
    bool grant = true;
    bool grantedAtStart = false;

    // The album under `dataFolder`/DCIM/Brindle.
    static AlbumOptions FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                     const std::filesystem::path& dataFolder,
                                     std::optional<std::filesystem::path> sinkFolder);
};

class AlbumStandIn {
public:
    explicit AlbumStandIn(AlbumOptions options);

    const std::filesystem::path& Folder() const { return m_options.folder; }
    bool HasPermission(std::string_view permission) const;
    // The permission prompt; the configured answer (a refusal is asked again next time).
    bool RequestPermission(std::string_view permission);
    // A written picture is announced to the gallery.
    void MediaScan(const std::filesystem::path& file);

    const ServiceSink& Sink() const { return m_sink; }

private:
    AlbumOptions m_options;
    bool m_granted;
    ServiceSink m_sink;
};

} // namespace orvel::platform::services
