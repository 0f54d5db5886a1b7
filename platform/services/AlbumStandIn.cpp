/*
 * Answers permission requests from configuration and records each request and media scan in a
 * sink, touching no real gallery.
 */
#include "platform/services/AlbumStandIn.h"

namespace orvel::platform::services {

AlbumOptions AlbumOptions::FromServices(const std::map<std::string, std::string, std::less<>>& services,
                                        const std::filesystem::path& dataFolder,
                                        std::optional<std::filesystem::path> sinkFolder) {
    AlbumOptions options;
    options.folder = dataFolder / "DCIM" / "Brindle";
    options.sinkFolder = std::move(sinkFolder);
    // Only the exact value "refused" refuses; a missing key or any other text keeps the default
    // grant.
    if (const auto it = services.find("album_permission"); it != services.end()) {
        options.grant = it->second != "refused";
    }
    return options;
}

// `m_options` must stay declared first, since the other two members are initialised from it.
AlbumStandIn::AlbumStandIn(AlbumOptions options)
    : m_options(std::move(options)), m_granted(m_options.grantedAtStart), m_sink("album", m_options.sinkFolder) {}

// One flag answers for every permission name.
bool AlbumStandIn::HasPermission(std::string_view) const {
    return m_granted;
}

bool AlbumStandIn::RequestPermission(std::string_view permission) {
    m_granted = m_options.grant;
    m_sink.Record("permission", permission, nlohmann::ordered_json{{"granted", m_granted}});
    return m_granted;
}

void AlbumStandIn::MediaScan(const std::filesystem::path& file) {
    m_sink.Record("media_scan", file.filename().string(), nlohmann::ordered_json::object());
}

} // namespace orvel::platform::services
