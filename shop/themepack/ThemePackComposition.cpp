/*
 * Ties the theme pack manager to the player state, the purchase grant, the main screen and the
 * asset loader. The factory's callbacks hold no pointer to the composition but ask Installed()
 * when they run, so a manager may outlive it. In the other direction Manager() asks for the player
 * anew at each call and so follows the live player state. A change travels from the manager's
 * OnUpdate to the Feature's event, which the main screen subscribes to.
 */
#include "shop/themepack/ThemePackComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shop/themepack/GiftBundleGrant.h"
#include "shop/themepack/LimitedThemePackManager.h"
#include "shop/themepack/UICosmeticPackPanel.h"
#include "shop/themepack/UILimitGiftBundlePanel.h"
#include "ui/framework/UIManager.h"

#include "PBKxTask.pb.h"

namespace orvel::shop::themepack {

namespace {

struct ThemePackCompositionInstalledSeam {
    ThemePackComposition* value = nullptr;
};
// Returns a reference to the slot's pointer, so the constructor and destructor can write it as
// well as read it.
ThemePackComposition*& Installed() {
    return platform::ContextSlot<ThemePackCompositionInstalledSeam>().value;
}

} // namespace

void RegisterThemePackTypes() {
    // The static's initializer runs once, so further calls do not register the types again.
    static const bool registered = [] {
        UICosmeticPackPanel::RegisterTypes();
        UILimitGiftBundlePanel::RegisterTypes();
        return true;
    }();
    (void)registered;
}

ThemePackComposition::ThemePackComposition(ThemePackCompositionOptions options) : m_options(std::move(options)) {
    Installed() = this;
}

ThemePackComposition::~ThemePackComposition() {
    // The picture callback captures `this`, so it has to go before the members it uses.
    m_picturesAhead.Remove();
    // A newer composition may have taken the slot. If A is built, then B, and A goes first, B has
    // to stay installed.
    if (Installed() == this) {
        Installed() = nullptr;
    }
}

void ThemePackComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The config manager is captured by reference here and passed on to the manager, so it must
    // outlive both the factories and the managers they make.
    factories.Set(player::FeatureSlot::LimitedThemePackManager, [&configs](player::PlayerData& player) {
        auto manager = std::make_unique<LimitedThemePackManager>(
            LimitedThemePackContext{.player = player, .configs = configs, .taskComplete = [](int32_t taskId) {
                                        // Looked up when the task is asked for, not when the
                                        // manager is made, so the composition may be installed
                                        // later than the player state.
                                        ThemePackComposition* installed = Installed();
                                        return installed != nullptr && installed->m_options.taskComplete &&
                                               installed->m_options.taskComplete(taskId);
                                    }});
        // The main screen's entry follows the manager's changes.
        manager->OnUpdate.Add([] {
            if (ThemePackComposition* installed = Installed()) {
                installed->m_feature.OnUpdate.Invoke();
            }
        });
        return std::unique_ptr<player::IFeatureController>(std::move(manager));
    });
}

void ThemePackComposition::InstallGrantHooks(player::PlayerData& player, shell::ConfigManager& configs) {
    // The tables are fetched at each grant, while the config manager itself is held by reference
    // and must outlive the player's hooks.
    player.AddPurchaseGrantHook([&configs](player::PlayerData& granted, const cfg::PBKxPay& pay) {
        if (LimitedThemePackManager* packs = LimitedThemePackManager::Of(granted)) {
            packs->RecordGrant(pay);
        }
        GiftBundleGrant::Record(granted, pay,
                                {.bigExchange = configs.Get<cfg::BigExchangeLimitGiftBundle>(),
                                 .flipCard = configs.Get<cfg::FlipCardLimitGiftBundle>()});
    });
}

void ThemePackComposition::RefreshAllActData(const ::pb::GetAllActivitysReply& reply) {
    ThemePackComposition* installed = Installed();
    LimitedThemePackManager* manager = installed != nullptr ? installed->Manager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    // Each matching entry replaces the one before it, so with two of them in a reply the last one
    // stands.
    for (const ::pb::ActivityEntry& entry : reply.activitys()) {
        if (entry.aid() == kThemePackActivityId) {
            manager->RefreshActivity(entry);
        }
    }
}

LimitedThemePackManager* ThemePackComposition::Manager() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? LimitedThemePackManager::Of(*player) : nullptr;
}

void ThemePackComposition::AddPicturesAhead(platform::ui::AssetLoader& loader, shell::ConfigManager& configs) {
    m_picturesAhead.Remove();
    // Asked for every prefab whose gate waits, each frame: the address is compared in place.
    m_picturesAhead = loader.AddPicturesAlong([this, &configs](std::string_view prefabAddress) {
        const LimitedThemePackManager* manager = Manager();
        const cfg::PBThemePackData* pack = manager != nullptr ? manager->CurrentPack() : nullptr;
        // The empty name is ruled out first, as it could otherwise match an address that yields no
        // panel name. Other prefabs get an empty list and cost no picture lookup.
        if (pack == nullptr || pack->prefab().empty() || ui::UIManager::PanelNameOf(prefabAddress) != pack->prefab()) {
            return std::vector<std::string>{};
        }
        return ShownPictures(*manager, configs);
    });
}

const std::vector<std::string>& ThemePackComposition::ShownPictures(const LimitedThemePackManager& manager,
                                                                    shell::ConfigManager& configs) {
    // The edition is the cache key. Pack and suit table are compared by address, not by content,
    // so a table that moves in memory leads to a new list.
    ShownEdition edition{.pack = manager.CurrentPack(), .suits = configs.Get<cfg::PBKxMakeUpSuits>()};
    // Two ids are enough because the panel shows at most two bundles. Unused places stay 0: a pack
    // with the single bundle 7 gives {7, 0}.
    for (size_t i = 0; i < edition.bundles.size() && i < manager.bundles.size(); ++i) {
        edition.bundles[i] = manager.bundles[i];
    }
    // Before the first build the optional is empty and differs from any edition, so the list is
    // always built once. The returned reference shows the new content after a later rebuild.
    if (m_shownEdition != edition) {
        m_shownEdition = edition;
        m_shownPictures = UICosmeticPackPanel::ShownLookPictures(manager, configs);
    }
    return m_shownPictures;
}

// The registration is the last member, so the entry is registered once the owner reference and the
// event exist, and it is destroyed before them.
ThemePackComposition::Feature::Feature(ThemePackComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kThemePack, *this)) {}

bool ThemePackComposition::Feature::IsShown() const {
    const LimitedThemePackManager* manager = m_owner.Manager();
    return manager != nullptr && manager->IsActive();
}

void ThemePackComposition::Feature::Open() {
    const LimitedThemePackManager* manager = m_owner.Manager();
    const std::string prefab = manager != nullptr ? manager->GetThemePackPrefab() : std::string();
    // Without a manager or a current pack the name is empty, and the press does nothing.
    if (!prefab.empty()) {
        meta::main_screen::MainScreenPresses::OpenConfiguredPanel(prefab, /*push=*/false);
    }
}

platform::Subscription ThemePackComposition::Feature::SubscribeChanged(std::function<void()> changed) {
    return OnUpdate.Subscribe(std::move(changed));
}

} // namespace orvel::shop::themepack
