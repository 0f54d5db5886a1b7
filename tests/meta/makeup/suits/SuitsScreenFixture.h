#pragma once
// The suit, share, selfie, pet and make-up money panels from the game's built content over a player state
// of a fresh save (LevelPanelContentTest), with the looks' services over the content's tables, the plot
// photo rig registered and an album stand-in in a temp folder.

#include "ui/level/LevelPanelContentTest.h"

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/suits/SuitsServices.h"
#include "meta/makeup/suits/SuitsTypes.h"
#include "meta/rooms/glam/selfie/UIGlamRoomSelfie.h"
#include "meta/story/gameplot/GamePlotTypes.h"
#include "platform/services/AlbumStandIn.h"
#include "sdk/core/SDK.h"
#include "shop/ShopServices.h"
#include "support/ImageDiff.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <any>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvel::test {

namespace cfg = ::Orvel::Match3::Config;

class SuitsScreen : public LevelPanelContentTest {
protected:
    explicit SuitsScreen(AddFactories addFactories = {}) : LevelPanelContentTest(std::move(addFactories)) {
        shop::RegisterShopTypes(); // the mall a short paid rename opens
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::suits::RegisterSuitsTypes();
        meta::rooms::glam::selfie::UIGlamRoomSelfie::RegisterType();
        meta::story::gameplot::RegisterGamePlotTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
    }
    ~SuitsScreen() override {
        m_manager->CloseAll();
        Settle(5);
        sdk::SDK::SetAlbum(nullptr);
        meta::makeup::suits::SuitsServices::Install({});
        meta::makeup::looks::LooksServices::Install({});
    }

    // An album stand-in in `name` under the temp folder; `grant` answers its permission prompt.
    platform::services::AlbumStandIn& UseAlbum(const std::string& name, bool grant) {
        m_albumFolder = m_dir / name;
        m_album.emplace(
            platform::services::AlbumOptions{.folder = m_albumFolder, .sinkFolder = std::nullopt, .grant = grant});
        sdk::SDK::SetAlbum(&*m_album);
        return *m_album;
    }
    std::vector<std::filesystem::path> AlbumFiles() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(m_albumFolder)) {
            for (const auto& entry : std::filesystem::directory_iterator(m_albumFolder)) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
    // The picture in an album file; nullopt when it is not a picture.
    static std::optional<PixelImage> Picture(const std::filesystem::path& file) { return LoadImageFile(file); }
    // How many different colours a picture has (a blank one has one).
    static size_t Colours(const PixelImage& image) {
        std::set<uint32_t> colours(image.argb.begin(), image.argb.end());
        return colours.size();
    }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }
    void Push(std::string_view panel, std::any param = {}) {
        m_manager->Push(panel, std::move(param));
        Settle();
    }

    std::filesystem::path m_albumFolder;
    std::optional<platform::services::AlbumStandIn> m_album;
};

} // namespace orvel::test
