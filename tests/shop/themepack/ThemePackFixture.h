#pragma once
// The theme pack and gift bundle panels from the game's built content over a player state of a fresh save
// whose feature slots hold the theme pack manager, with the purchase grant's records installed and the
// store answered by the shop fixture's fake (it grants as the store road does). The make-up tools of the
// suit views dress from the same config tables.

#include "shop/ShopScreenFixture.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"

#include "player/Grants.h"
#include "shop/themepack/LimitedThemePackManager.h"
#include "shop/themepack/ThemePackComposition.h"
#include "ui/framework/seams/UIServices.h"

#include <optional>

namespace orvel::test {

class ThemePackScreen : public ShopScreen {
protected:
    static constexpr int64_t kNow = 1'800'000'000;

    ThemePackScreen() {
        shop::themepack::RegisterThemePackTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::looks::LooksServices::Install(
            {.item = [this](int32_t id) { return m_configs->GetItem(id); },
             .events = [this] { return m_configs->Get<cfg::PBKxMakeUpEvents>(); },
             .pve = [this] { return m_configs->Get<cfg::PveConfigs>(); }});
        // The player state again, now with the theme pack manager in its slot.
        player::FeatureFactories factories;
        shop::themepack::ThemePackComposition::AddFactories(factories, *m_configs);
        ui::UIServices::SetPlayer(nullptr);
        m_local = std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{
            .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs, .factories = factories});
        m_local->Load();
        ui::UIServices::SetPlayer(&Player());
        shop::themepack::ThemePackComposition::InstallGrantHooks(Player(), *m_configs);
        Player().SetServerLoginTime(kNow);
        m_composition.emplace(shop::themepack::ThemePackCompositionOptions{
            .player = [this] { return &Player(); },
            .taskComplete = [this](int32_t taskId) { return completedTask == taskId; }});
    }
    ~ThemePackScreen() override {
        m_composition.reset();
        meta::makeup::looks::LooksServices::Install({});
    }

    shop::themepack::LimitedThemePackManager& Packs() {
        return *shop::themepack::LimitedThemePackManager::Of(Player());
    }

    // The theme pack activity of the sample content (version 1), running from `start` to `end`.
    static ::pb::ActivityEntry Entry(int32_t version = 1, int64_t start = kNow - 3600, int64_t end = kNow + 86400) {
        ::pb::ActivityEntry entry;
        entry.set_aid(shop::themepack::kThemePackActivityId);
        entry.set_version(version);
        entry.set_stime(start);
        entry.set_etime(end);
        return entry;
    }
    // A store purchase granted as the store road grants it (also the road of an order found at the next start).
    void Grant(int32_t payId) {
        const cfg::PBKxPay* pay = schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId);
        ASSERT_NE(pay, nullptr) << payId;
        const cfg::PBKxPay* rows[] = {pay};
        player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                   "GPA.recovered-" + std::to_string(++orders));
    }

    // The main screen's theme pack button shows.
    bool MainScreenActive() {
        return meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kThemePack).IsShown();
    }

    int32_t completedTask = 0;
    std::optional<shop::themepack::ThemePackComposition> m_composition;
};

} // namespace orvel::test
