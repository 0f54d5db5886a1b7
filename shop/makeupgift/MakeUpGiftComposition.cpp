/*
 * Connects the make-up gift controller to the rest of the program. The factory set here builds the
 * controller and gives it its tables as callbacks. The main screen entry and the item-jump view
 * look the controller up through UIMakeUpGiftPackPanel::Controller() on each call and keep no
 * pointer to it. Control also runs the other way: when the controller picks another pack, its
 * callback refreshes the entry's icon. Without a player state the lookup gives null, and each
 * query here then answers false or nothing.
 */
#include "shop/makeupgift/MakeUpGiftComposition.h"

#include "meta/main_screen/entries/MainScreenEntries.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/IAccessFeature.h"
#include "shop/makeupgift/MakeUpGiftController.h"
#include "shop/makeupgift/MakeUpGiftPackItem.h"
#include "shop/makeupgift/UIMakeUpGiftPackPanel.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::shop::makeupgift {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// The main screen's entry over the live player state's controller: shown while there is a pack to offer, it
// names the current one and its press pushes that one's panel.
class MakeUpGiftFeature final : public meta::main_screen::IMainScreenEntryProvider {
public:
    // The registry is given a reference to this object, so the feature must stay at one address;
    // the composition holds it on the heap through m_feature.
    MakeUpGiftFeature()
        : m_registration(meta::main_screen::MainScreenEntryProviders::Register(
              meta::main_screen::main_entries::kMakeUpGift, *this)) {}
    // IsLevelUnlock also covers the gate row's close switch, so a nonzero metagift_close hides the
    // entry whatever the player's level.
    bool IsShown() const override {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        return gifts != nullptr && gifts->IsLevelUnlock() && !gifts->IsMakeUpGiftAllTaken() &&
               !gifts->GetMakeUpGiftUnTaken().empty();
    }
    // Asking for the current pack can itself move the offer on and so fire onCurrentChanged from
    // inside this call. The controller stores the new pack before it calls back, so the name and
    // icon come from the same, new pack.
    std::optional<meta::main_screen::EntryCaption> Caption() const override {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        const cfg::PBMetaPackGiftID* pack = gifts != nullptr ? gifts->GetCurrentGiftConfig() : nullptr;
        if (pack == nullptr) {
            return std::nullopt;
        }
        return meta::main_screen::EntryCaption{.nameKey = pack->metagift_name(), .icon = pack->metagift_icon()};
    }
    // The panel name is read at the press, not when the entry was drawn, so an offer that moved on
    // in between opens its own panel. With no offer the press does nothing.
    void Open() override {
        if (const std::optional<std::string> panel = MakeUpGiftComposition::CurrentGiftPanel()) {
            meta::main_screen::MainScreenPresses::OpenConfiguredPanel(*panel, /*push=*/true);
        }
    }

private:
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// The jump's view: the gate row's task and level, and whether the item is in the current pack's suit.
class MakeUpGiftAccess final : public shell::IAccessFeature {
public:
    bool IsLevelUnlocked() const override {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        return gifts != nullptr && gifts->IsLevelUnlock();
    }
    bool IsTaskUnlocked() const override {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        return gifts != nullptr && gifts->IsTaskUnlock();
    }
    bool IsInCurrentSuit(int32_t itemId) const override {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        shell::ConfigManager* configs = ui::UIServices::Configs();
        // The controller needs the item's type and subtype as well as its id, so the row is looked
        // up first; an id without a row counts as not in the suit.
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
        return gifts != nullptr && item != nullptr && gifts->IsInCurrentSuit(*item);
    }
};

} // namespace

const shell::IAccessFeature& MakeUpGiftComposition::AccessFeature() {
    // One shared instance is enough because the view has no state. The reference stays usable when
    // the player state is replaced, since each question looks the controller up again.
    static const MakeUpGiftAccess access;
    return access;
}

MakeUpGiftComposition::MakeUpGiftComposition() : m_feature(std::make_unique<MakeUpGiftFeature>()) {}

MakeUpGiftComposition::~MakeUpGiftComposition() = default;

void MakeUpGiftComposition::RegisterTypes() {
    // The static initializer runs on the first call only, so calling this again does not register
    // the types twice.
    static const bool registered = [] {
        UIMakeUpGiftPackPanel::RegisterType();
        MakeUpGiftPackItem::RegisterType();
        return true;
    }();
    (void)registered;
}

void MakeUpGiftComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The factory and the table callbacks all keep a reference to `configs`, so the config manager
    // must outlive both the factories and the controllers made from them.
    factories.Set(player::FeatureSlot::MakeUpGiftController, [&configs](player::PlayerData& player) {
        return std::make_unique<MakeUpGiftController>(
            player, MakeUpGiftController::Tables{
                        .packs = [&configs] { return configs.Get<cfg::PBMetaPackGiftIDCollection>(); },
                        .conditions = [&configs] { return configs.Get<cfg::PBMetaPackConditionsCollection>(); },
                        .suits = [&configs] { return configs.Get<cfg::PBKxMakeUpSuits>(); },
                        .isTaskComplete = [](int32_t taskId) { return ui::UIServices::Tasks().IsTaskComplete(taskId); },
                        .onCurrentChanged =
                            [] {
                                // The offer can move on while no main screen exists; there is then
                                // no icon to update.
                                if (meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance()) {
                                    main->Entries().UpdateMakeUpGiftPackIcon();
                                }
                            }});
    });
}

std::optional<std::string> MakeUpGiftComposition::CurrentGiftPanel() {
    MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
    const cfg::PBMetaPackGiftID* pack = gifts != nullptr ? gifts->GetCurrentGiftConfig() : nullptr;
    // A pack without a prefab name counts as no panel, so a caller that gets a value can push it
    // without testing for an empty name.
    if (pack == nullptr || pack->metagift_prefab().empty()) {
        return std::nullopt;
    }
    return pack->metagift_prefab();
}

} // namespace orvel::shop::makeupgift
