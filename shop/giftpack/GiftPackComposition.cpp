#include "shop/giftpack/GiftPackComposition.h"

#include "meta/story/entries/MainScreenFeatures.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "shop/giftpack/GiftPackClock.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/StageGiftPackCtr.h"
#include "shop/giftpack/WeekGiftPackCtr.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include <memory>

namespace orvel::shop::giftpack {

namespace {

player::PlayerData* CurrentPlayer() {
    return ui::UIServices::Player();
}

// The main screen's weekly bundle button over the current entry's controller.
class WeekGiftPackFeature final : public meta::story::IWeekGiftPackFeature {
public:
    bool IsOpen() override {
        const WeekGiftPackCtr* week = Week();
        return week != nullptr && week->CurrPack().isOpen;
    }
    int32_t CurrentPackId() override {
        const WeekGiftPackCtr* week = Week();
        return week != nullptr ? week->CurrPack().packId : 0;
    }

private:
    static WeekGiftPackCtr* Week() {
        player::PlayerData* player = CurrentPlayer();
        return player != nullptr ? WeekGiftPackCtr::Of(*player) : nullptr;
    }
};

// The level start panel's novice and new-level offers, counted at the purchase grant.
class GiftPackOffers final : public ui::level::ILevelOffers {
public:
    const cfg::PBKxPay* TryTriggerNewLevelGift() override {
        GiftPackController* packs = Packs();
        return packs != nullptr ? packs->TryTriggerNewLevelGift() : nullptr;
    }
    int32_t NewLevelGiftLimit() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr ? packs->NewLevelGiftLimit() : 0;
    }
    bool IsNovicePackValid() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr && packs->IsValid() && packs->giftPackPayConfig() != nullptr;
    }
    const cfg::PBKxPay* NovicePackPay() const override {
        const GiftPackController* packs = Packs();
        return packs != nullptr ? packs->giftPackPayConfig() : nullptr;
    }
    bool CountsGiftPurchasesAtGrant() const override { return true; }

private:
    static GiftPackController* Packs() {
        player::PlayerData* player = CurrentPlayer();
        return player != nullptr ? GiftPackController::Of(*player) : nullptr;
    }
};

WeekGiftPackFeature& WeekFeature() {
    static WeekGiftPackFeature feature;
    return feature;
}

GiftPackOffers& Offers() {
    static GiftPackOffers offers;
    return offers;
}

} // namespace

void AddGiftPackFactories(player::FeatureFactories& factories, app::ConfigManager& configs) {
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
        return std::make_unique<StageGiftPackCtr>(player, configs);
    });
}

void InstallGiftPackGrantHooks(player::PlayerData& player) {
    player.AddPurchaseGrantHook([](player::PlayerData& granted, const cfg::PBKxPay& pay) {
        // The grant saves once when it ends; the controllers only change the record here.
        const GiftPackSaves::GrantScope grant;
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

void InstallGiftPackFeatures() {
    meta::story::MainScreenFeatures features = meta::story::MainScreenFeatures::Current();
    features.weekGiftPack = &WeekFeature();
    meta::story::MainScreenFeatures::Install(features);
    ui::level::LevelServices::SetOffers(&Offers());
}

void UninstallGiftPackFeatures() {
    meta::story::MainScreenFeatures features = meta::story::MainScreenFeatures::Current();
    if (features.weekGiftPack == &WeekFeature()) {
        features.weekGiftPack = nullptr;
        meta::story::MainScreenFeatures::Install(features);
    }
    ui::level::LevelServices::SetOffers(nullptr);
}

} // namespace orvel::shop::giftpack
