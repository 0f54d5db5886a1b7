#pragma once
// The theme packs and token gift bundles in the running program: the manager's slot factory, the purchase
// grant's records, the main screen's theme pack entry and the theme pack activity of each pulled list.
//
//   ThemePackComposition packs({.player = ..., .taskComplete = ...});      // installs itself
//   ThemePackComposition::AddFactories(factories, configs);                 // the player state's factories
//   ThemePackComposition::InstallGrantHooks(player, configs);               // once the player state exists
//   ThemePackComposition::RefreshAllActData(reply);                         // each pulled activity list
//   packs.AddPicturesAhead(loader, configs);                                // the asset loader, once it exists
//
// The static calls use the installed composition; without one the factory's task gate counts no task and
// the activity list is ignored. What it installs it removes again when it goes. Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "player/Event.h"

#include "PBActivity.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player

namespace orvel::shop::themepack {

class LimitedThemePackManager;

// The prefab components of the theme pack and gift bundle panels.
void RegisterThemePackTypes();

struct ThemePackCompositionOptions {
    std::function<player::PlayerData*()> player{};
    std::function<bool(int32_t taskId)> taskComplete{};
};

class ThemePackComposition {
public:
    explicit ThemePackComposition(ThemePackCompositionOptions options);
    ~ThemePackComposition();
    ThemePackComposition(const ThemePackComposition&) = delete;
    ThemePackComposition& operator=(const ThemePackComposition&) = delete;

    static void AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static void InstallGrantHooks(player::PlayerData& player, shell::ConfigManager& configs);
    // Hands every entry with AID 25 to the manager.
    static void RefreshAllActData(const ::pb::GetAllActivitysReply& reply);

    LimitedThemePackManager* Manager() const;
    // The pictures the pack panel's figures are dressed in are made ahead of its build; a second call takes
    // the place of the first. The loader may go first or last.
    void AddPicturesAhead(platform::ui::AssetLoader& loader, shell::ConfigManager& configs);

private:
    // The main screen's theme pack entry: shown while the pack is active, its press opens the pack's panel.
    class Feature final : public meta::main_screen::IMainScreenEntryProvider {
    public:
        explicit Feature(ThemePackComposition& owner);
        bool IsShown() const override;
        void Open() override;
        platform::Subscription SubscribeChanged(std::function<void()> changed) override;
        // Raised at each change of the manager of the live player state.
        player::Event<> OnUpdate;

    private:
        ThemePackComposition& m_owner;
        meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    };

    // The pack panel's pictures, for the current pack and its shown bundles: built once per edition.
    const std::vector<std::string>& ShownPictures(const LimitedThemePackManager& manager,
                                                  shell::ConfigManager& configs);

    ThemePackCompositionOptions m_options;
    Feature m_feature{*this};
    platform::ui::AssetLoader::PicturesAlongToken m_picturesAhead;
    struct ShownEdition {
        const void* pack = nullptr;
        const void* suits = nullptr;
        std::array<int32_t, 2> bundles{};
        bool operator==(const ShownEdition&) const = default;
    };
    std::optional<ShownEdition> m_shownEdition;
    std::vector<std::string> m_shownPictures;
};

} // namespace orvel::shop::themepack
