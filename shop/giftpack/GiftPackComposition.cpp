/*
 * Connects the gift-pack controllers to the player state, the purchase grant, the main screen and
 * the level start panel. The factories build the controllers, while the adapters look them up
 * again through the current player on each call, so they keep no controller pointer from one entry
 * to the next. Opening or closing panels and an opening stage lead to the home icon, which is made
 * under the main screen's spot on demand. Purchases reach the controllers through a single grant
 * hook, inside a scope that suspends their own saves.
 */
#include "shop/giftpack/GiftPackComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/StageGiftPackCtr.h"
#include "shop/giftpack/UIKxGiftPackIcon.h"
#include "shop/giftpack/UIWeekLoopBundle.h"
#include "shop/giftpack/WeekGiftPackCtr.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include <memory>

namespace orvel::shop::giftpack {

namespace {

player::PlayerData* CurrentPlayer() {
    return ui::UIServices::Player();
}

// The main screen's weekly bundle button over the current entry's controller.
class WeekGiftPackFeature final : public meta::main_screen::IWeekGiftPackFeature,
                                  public meta::main_screen::IMainScreenEntryProvider {
public:
    bool IsShown() const override {
        const WeekGiftPackCtr* week = Week();
        return week != nullptr && week->CurrPack().isOpen;
    }
    // While the offer is open: its pack with the first store product of the pack's id; none, nothing opens.
    void Open() override {
        const WeekGiftPackCtr* week = Week();
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
        // The open flag is tested again on the press, because the offer can close after the button
        // was last drawn.
        if (week == nullptr || !week->CurrPack().isOpen || pays == nullptr) {
            return;
        }
        if (const cfg::PBKxPay* pay = schema::config::FindPay(*pays, week->CurrPack().packId)) {
            meta::main_screen::MainScreenPresses::PushClass(
                UIWeekLoopBundle::kClassName, true,
                UIWeekLoopBundle::OpenParam{.giftConfig = week->CurrPack().pack, .payConfig = pay});
        }
    }

private:
    // Null when either the player state or its controller is absent; both callers treat that as no
    // offer.
    static WeekGiftPackCtr* Week() {
        player::PlayerData* player = CurrentPlayer();
        return player != nullptr ? WeekGiftPackCtr::Of(*player) : nullptr;
    }
};

// The level start panel's novice and new-level offers, counted at the purchase grant.
class GiftPackOffers final : public ui::level::ILevelOffers {
public:
    // Asking can change the record: the first ask while the pack is valid starts its window and
    // saves, so this must not be used as a plain query.
    const cfg::PBKxPay* TryTriggerNewLevelGift() override {
        GiftPackController* packs = Packs();
        return packs != nullptr ? packs->TryTriggerNewLevelGift() : nullptr;
    }
    int32_t NewLevelGiftLimit() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr ? packs->NewLevelGiftLimit() : 0;
    }
    // IsValid looks at the level, the limit and the close switch but not at the store product, so
    // the pay row is checked as well. A novice row whose levelgift_id matches no product is
    // therefore not offered.
    bool IsNovicePackValid() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr && packs->IsValid() && packs->giftPackPayConfig() != nullptr;
    }
    const cfg::PBKxPay* NovicePackPay() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr ? packs->giftPackPayConfig() : nullptr;
    }
    // RecordPurchase already adds one to the count during the grant; a panel that added its own
    // would use up the limit twice as fast.
    bool CountsGiftPurchasesAtGrant() const override { return true; }

private:
    static GiftPackController* Packs() {
        player::PlayerData* player = CurrentPlayer();
        return player != nullptr ? GiftPackController::Of(*player) : nullptr;
    }
};

// The home gift icon in the main screen's gift-pack spot, made there the first time it is asked for.
class GiftPackIconFeature final : public meta::main_screen::IGiftPackIcon {
public:
    // The manager is handed over before every refresh, so an icon made while there was none picks
    // up the current one here. Without a main screen or its spot the call does nothing.
    void ForceRefresh() override {
        if (UIKxGiftPackIcon* icon = Attach()) {
            icon->SetManager(m_manager);
            icon->ForceRefresh();
        }
    }
    void SetManager(ui::UIManager* manager) { m_manager = manager; }
    // Puts the icon up once the main screen has shown: one check a second on the game clock, for a minute.
    void AttachWhenShown(int triesLeft = 60) {
        player::PlayerData* player = CurrentPlayer();
        if (player == nullptr || m_icon.Get() != nullptr || triesLeft <= 0) {
            return;
        }
        shell::TimeManager& clock = player->LocalTimeNow();
        // Drops a check left over from an earlier call under the same tag, so panels opening in
        // quick succession leave one chain running, which starts again with 60 tries.
        clock.UnregByTag(kAttachTag);
        clock.RegSecondsTimeCheck(
            clock.LocalTimeUtcNow(),
            [this, triesLeft] {
                const meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
                if (main != nullptr && main->HasShown()) {
                    ForceRefresh();
                    return;
                }
                // The screen has not shown yet, so the next try is set one second ahead, on the
                // clock of whoever is the player by then. The count goes 60, 59, 58 and so on, and
                // the guard at the top ends the chain at 0; with no player it ends here.
                if (player::PlayerData* current = CurrentPlayer()) {
                    shell::TimeManager& next = current->LocalTimeNow();
                    next.RegSecondsTimeCheck(
                        next.LocalTimeUtcNow() + 1, [this, triesLeft] { AttachWhenShown(triesLeft - 1); }, kAttachTag,
                        /*utc=*/true);
                }
            },
            kAttachTag, /*utc=*/true);
    }
    UIKxGiftPackIcon* Icon() const { return m_icon.Get(); }

private:
    UIKxGiftPackIcon* Attach() {
        meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
        platform::Component* spot = main != nullptr ? main->GiftPackGameObject.Get() : nullptr;
        if (spot == nullptr) {
            return nullptr;
        }
        // An icon is reused only while it still sits under the present spot. If the main screen
        // was built anew, the parent differs and a new icon is made.
        UIKxGiftPackIcon* icon = m_icon.Get();
        if (icon != nullptr && icon->GetGameObject()->GetParent() == spot->GetGameObject()) {
            return icon;
        }
        platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
        if (catalog == nullptr || catalog->Find(UIKxGiftPackIcon::kAddress) == nullptr) {
            platform::log::Error("[GiftPack] no home gift icon asset {}", UIKxGiftPackIcon::kAddress);
            return nullptr;
        }
        platform::assets::InstantiateHandle handle =
            catalog->InstantiateAsync(UIKxGiftPackIcon::kAddress, spot->GetGameObject());
        // Waits for the instance, so the caller gets the icon within the same call. The handle is
        // released only after the object has been taken from it.
        const platform::ObjectRef<platform::GameObject> made = handle.WaitForCompletion();
        catalog->Release(handle);
        // An asset without the icon component leaves m_icon empty, so the next call goes through
        // the creation again.
        icon = made.Get() != nullptr ? made.Get()->GetComponent<UIKxGiftPackIcon>() : nullptr;
        m_icon = platform::ObjectRef<UIKxGiftPackIcon>(icon);
        return icon;
    }

    static constexpr const char* kAttachTag = "GiftPackIcon-Attach";
    ui::UIManager* m_manager = nullptr;
    platform::ObjectRef<UIKxGiftPackIcon> m_icon;
};

// Function-local statics like this one are made on first use and stay at one address until the
// program exits. The feature slots, the offers pointer and the `this` captured by the clock checks
// all rely on that.
GiftPackIconFeature& IconFeature() {
    static GiftPackIconFeature feature;
    return feature;
}

WeekGiftPackFeature& WeekFeature() {
    static WeekGiftPackFeature feature;
    return feature;
}

// The weekly bundle's entry, registered while the features are installed.
meta::main_screen::MainScreenEntryProviders::Registration& WeekEntry() {
    static meta::main_screen::MainScreenEntryProviders::Registration registration;
    return registration;
}

GiftPackOffers& Offers() {
    static GiftPackOffers offers;
    return offers;
}

} // namespace

// The lambdas keep `configs` by reference, so the manager must outlive the factories and, since
// the controllers hold it too, every controller made by them.
void AddGiftPackFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    factories.Set(player::FeatureSlot::GiftPackController, [&configs](player::PlayerData& player) {
        return std::make_unique<GiftPackController>(player, configs);
    });
    factories.Set(player::FeatureSlot::WeekGiftPackControler, [&configs](player::PlayerData& player) {
        auto week = std::make_unique<WeekGiftPackCtr>(player, configs);
        // The main screen's slot outlives the controllers of each entry: it hears the current one.
        week->OnWeekGiftPackChanged.Add([](bool running) { WeekFeature().OnWeekGiftPackChanged.Invoke(running); });
        return week;
    });
    factories.Set(player::FeatureSlot::StageGiftPackController, [&configs](player::PlayerData& player) {
        auto stage = std::make_unique<StageGiftPackCtr>(player, configs);
        // A stage that opens puts the home gift icon up (the icon follows the events itself once it exists).
        stage->OnStageGiftPackChanged.Add([](bool open) {
            if (open) {
                IconFeature().ForceRefresh();
            }
        });
        return stage;
    });
}

// Call this once for each player state: a second hook would record the same purchase again. The
// controllers are looked up at the grant, so the hook itself holds no pointer to them.
void InstallGiftPackGrantHooks(player::PlayerData& player) {
    player.AddPurchaseGrantHook([](player::PlayerData& granted, const cfg::PBKxPay& pay) {
        // The grant saves once when it ends; the controllers only change the record here.
        const GiftPackSaves::GrantScope grant;
        // Every controller is shown the product and decides for itself whether it is its own. The
        // results are ignored and no call ends the sequence, so one product can be recorded by
        // more than one of them.
        if (GiftPackController* packs = GiftPackController::Of(granted)) {
            packs->RecordPurchase(pay);
        }
        if (StageGiftPackCtr* stage = StageGiftPackCtr::Of(granted)) {
            stage->RecordPurchase(pay);
        }
        if (WeekGiftPackCtr* week = WeekGiftPackCtr::Of(granted)) {
            week->RecordPurchase(pay);
        }
    });
}

void InstallGiftPackFeatures(ui::UIManager* manager) {
    // Works on a copy of the installed set and changes two slots, so the features other modules
    // put there are carried over.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.weekGiftPack = &WeekFeature();
    features.giftPack = &IconFeature();
    meta::main_screen::MainScreenFeatures::Install(features);
    WeekEntry() = meta::main_screen::MainScreenEntryProviders::Register(meta::main_screen::main_entries::kWeekGiftPack,
                                                                        WeekFeature());
    ui::level::LevelServices::SetOffers(&Offers());
    IconFeature().SetManager(manager);
    // Remembers the manager that already has the listeners. Installing twice with the same one
    // adds them once; a null manager adds none, and the icon then goes up only through
    // ForceRefresh.
    static ui::UIManager* subscribed = nullptr;
    if (manager != nullptr && manager != subscribed) {
        subscribed = manager;
        // Back on the main screen after a panel closed: the icon is put up or refreshed.
        manager->OnCloseUI().AddListener([](const std::string&) {
            const meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
            if (main != nullptr && main->HasShown()) {
                IconFeature().ForceRefresh();
            }
        });
        // The main screen opening: the icon goes up once it has shown (checked on the game clock's ticks).
        manager->OnOpenUI().AddListener([](const std::string&) { IconFeature().AttachWhenShown(); });
    }
}

void UninstallGiftPackFeatures() {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // Only slots that still point at the objects here are cleared, so a replacement installed in
    // the meantime stays.
    if (features.weekGiftPack == &WeekFeature() || features.giftPack == &IconFeature()) {
        features.weekGiftPack = features.weekGiftPack == &WeekFeature() ? nullptr : features.weekGiftPack;
        features.giftPack = features.giftPack == &IconFeature() ? nullptr : features.giftPack;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
    WeekEntry() = {};
    IconFeature().SetManager(nullptr);
    ui::level::LevelServices::SetOffers(nullptr);
}

} // namespace orvel::shop::giftpack
