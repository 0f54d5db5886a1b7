/*
 * Maps presses on the main screen's entries to panels. Some handlers hand over to the entry's
 * provider through its Open; others check a feature slot or a registered provider and then push a
 * panel by class name through PushClass. OnPvpClick and OnClickGlamroom also choose between the
 * feature and a page for players who cannot enter yet. Nothing is kept between presses: the panel
 * manager, the feature slots and the config rows are looked up anew when a press needs them.
 */
#include "meta/main_screen/presses/MainScreenPresses.h"

#include "meta/main_screen/entries/MainScreenEntries.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/main_screen/entries/MainScreenPopups.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxActivity.pb.h"
#include "PBKxActivityRankPVP.pb.h"
#include "PBKxPlayer.pb.h"

namespace orvel::meta::main_screen {

namespace cfg = ::Orvel::Match3::Config;

namespace {

const MainScreenFeatures& Features() {
    return MainScreenFeatures::Current();
}

ui::UIManager* Panels() {
    return story::MainScreenServices::Current().panels;
}

// Null without a config manager, a table or a row of that id. Otherwise the pointer leads into the
// table's own map, so use it within the press and do not store it.
const cfg::PBEventOverallConfigItem* OverallEntry(int32_t id) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBEventOverallConfig>() : nullptr;
    if (table == nullptr) {
        return nullptr;
    }
    const auto found = table->configs().find(id);
    return found != table->configs().end() ? &found->second : nullptr;
}

std::string Localize(std::string_view key) {
    ui::UIManager* panels = Panels();
    return panels != nullptr ? panels->Localize(key) : std::string(key);
}

// The text with its one "{0}" argument.
std::string WithArgument(std::string text, std::string_view argument) {
    // Only the first "{0}" is replaced: "Opens {0}" with "May 3" gives "Opens May 3". A text
    // without the mark comes back unchanged, and the argument is dropped silently.
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, argument);
    }
    return text;
}

} // namespace

// True means the request went to the manager, not that the panel is on screen. When both the
// manager and the name are missing, the log names the manager.
bool MainScreenPresses::PushClass(std::string_view className, bool push, std::any param) {
    ui::UIManager* panels = Panels();
    const ui::PanelNames* names = ui::PanelNameTable::Find(className);
    if (panels == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[UIKxMain] {} cannot be opened: {}", className,
                               panels == nullptr ? "no panel manager" : "no panel name");
        return false;
    }
    if (push) {
        panels->Push(names->Name, std::move(param));
    } else {
        panels->Open(names->Name, std::move(param));
    }
    return true;
}

bool MainScreenPresses::OpenConfiguredPanel(const std::string& name, bool push) {
    ui::UIManager* panels = Panels();
    // The manager is used unchecked below, so this call must yield no name when its second
    // argument is false.
    std::optional<std::string> uiName = KnownPanelName(name, panels != nullptr);
    if (!uiName) {
        return false;
    }
    if (push) {
        panels->Push(*uiName);
    } else {
        panels->Open(*uiName);
    }
    return true;
}

// True when offline even if there is no manager to show the notice, so callers stop either way.
bool MainScreenPresses::PromptIfOffline() {
    if (!story::MainScreenServices::IsOffline()) {
        return false;
    }
    if (ui::UIManager* panels = Panels()) {
        panels->PromptOffline(true, true);
    }
    return true;
}

void MainScreenPresses::PushNotOpenPrompt(std::string content) {
    if (ui::UIManager* panels = Panels()) {
        panels->Push<ui::CommonPromptPanel>(
            ui::CommonPromptPanel::OpenParam{.Title = Localize("UI_MasterClass_NotOpen_Title"),
                                             .Content = std::move(content),
                                             .ButtonText = Localize("UI_GuildNotice_button"),
                                             .callback = [] {}});
    }
}

void MainScreenPresses::ShowPopup(std::string_view contentEntry) {
    PushNotOpenPrompt(Localize(contentEntry));
}

// The order of the tests decides the outcome. Running and unlocked opens the panel. Locked, with a
// config row whose task is unfinished, opens the preview, whether or not a season runs. What is
// left does nothing while one runs and otherwise announces the next season; that includes an
// unlocked player between seasons.
void MainScreenPresses::OnPvpClick() {
    if (PromptIfOffline()) {
        return;
    }
    const IMainScreenEntryProvider* pvp = MainScreenEntryProviders::Find(main_entries::kRankPvp);
    if (pvp == nullptr) {
        return;
    }
    const bool open = pvp->Phase() == EntryPhase::Running;
    if (open && pvp->IsUnlocked()) {
        PushClass("UIRankPvpPanel");
        return;
    }
    const cfg::PBEventOverallConfigItem* entry = OverallEntry(kRankPvpSystem);
    if (entry != nullptr && !pvp->IsUnlocked() && !ui::UIServices::Tasks().IsTaskComplete(entry->task())) {
        PushClass("RankPVPPreviewPage");
        return;
    }
    if (open) {
        return;
    }
    // Between seasons: the next one's start; with no future season there is nothing to announce.
    const cfg::RankPVPOpenTime* next = MainScreenPopups::NextRankPvpSeasonForPrompt();
    if (next == nullptr) {
        return;
    }
    const std::string start =
        shell::GameUtility::GetDateTimeString(platform::DateTime::FromUnixSeconds(next->begintime()));
    PushNotOpenPrompt(WithArgument(Localize("UI_MasterClass_NotOpen_Content"), start));
}

// Get gives a reference, so there is no null test here, and the provider's Open decides what to
// show. The same holds for the other presses that go through Get.
void MainScreenPresses::OnweekPackButtonClick() {
    MainScreenEntryProviders::Get(main_entries::kWeekGiftPack).Open();
}

void MainScreenPresses::OnLimitedRoomButtonClick() {
    MainScreenEntryProviders::Get(main_entries::kLimitedRoom).Open();
}

void MainScreenPresses::OnguildBtnClick() {
    MainScreenEntryProviders::Get(main_entries::kGuild).Open();
}

void MainScreenPresses::OnmailBtnClick() {
    MainScreenEntryProviders::Get(main_entries::kMail).Open();
}

void MainScreenPresses::OngvgBtnClick() {
    // The offline test comes first, so an offline player gets the notice even when the feature
    // slot is empty.
    if (PromptIfOffline() || Features().gvg == nullptr) {
        return;
    }
    IGuildFeature* guild = Features().guild;
    // A guild id of 0 counts as having no guild, and so does an empty guild slot. Both lead to the
    // info page, which is opened rather than pushed.
    if (guild != nullptr && guild->GuildId() != 0) {
        PushClass("UIActivityGVGPanel");
    } else {
        PushClass("UIGVGInfo", false);
    }
}

void MainScreenPresses::OnCollectProgressButtonClick() {
    if (Features().collect != nullptr) {
        PushClass("UICollectMain");
    }
}

void MainScreenPresses::OntotalpassButtonClick() {
    // Find serves only as a presence test: the panel is pushed by class, and the provider's own
    // Open is not used.
    if (MainScreenEntryProviders::Find(main_entries::kTotalPass) != nullptr) {
        PushClass("TotalPassPanel");
    }
}

void MainScreenPresses::OnEndlessGiftButtonClick() {
    if (Features().endlessGift != nullptr) {
        PushClass("UIEndlessGift");
    }
}

void MainScreenPresses::OnLimitedPackButtonClick() {
    // Depends on the birthday gift slot, despite the handler's name, and opens that feature's
    // panel.
    if (Features().birthdayGift != nullptr) {
        PushClass("UIBirthdayGift");
    }
}

void MainScreenPresses::OnLimitedShopButtonClick() {
    if (Features().limitedRoom != nullptr) {
        PushClass("UIKxLimitedRoomShop");
    }
}

void MainScreenPresses::OpenPlayerRankPanel() {
    if (PromptIfOffline() || Features().playerRank == nullptr) {
        return;
    }
    PushClass("UIPlayerRankPanel");
}

void MainScreenPresses::OnPersonalSkillsButtonClick() {
    if (Features().personalSkills != nullptr) {
        PushClass("UIPersonalSkillsPanel");
    }
}

void MainScreenPresses::OnlimitMakeUpBtnClick() {
    MainScreenEntryProviders::Get(main_entries::kLimitMakeUp).Open();
}

void MainScreenPresses::OngachaBtnClick() {
    // The feature being present is not enough: without its global config the press does nothing.
    if (IGachaFeature* gacha = Features().gacha; gacha != nullptr && gacha->HasGlobalConfig()) {
        PushClass("UIActivityGachaPanel");
    }
}

void MainScreenPresses::OnmakeupgiftButtonClick() {
    MainScreenEntryProviders::Get(main_entries::kMakeUpGift).Open();
}

void MainScreenPresses::OnBigExchangeBtnClick() {
    MainScreenEntryProviders::Get(main_entries::kBigExchange).Open();
}

void MainScreenPresses::OnpinataButtonClick() {
    if (MainScreenEntryProviders::Find(main_entries::kPinata) != nullptr) {
        PushClass("PinataPanel");
    }
}

void MainScreenPresses::OnClickLiveStream() {
    MainScreenEntryProviders::Get(main_entries::kLiveRoom).Open();
}

void MainScreenPresses::OnthemePackClick() {
    MainScreenEntryProviders::Get(main_entries::kThemePack).Open();
}

void MainScreenPresses::OnsuitgamesRootClick() {
    MainScreenEntryProviders::Get(main_entries::kSuitGames).Open();
}

void MainScreenPresses::OnsevendaysBtnClick() {
    if (Features().sevenDays != nullptr) {
        PushClass("UINewSevenDayRewardPanel");
    }
}

void MainScreenPresses::OnactivityEntryButtonClick() {
    // No feature, provider or offline test here; only a missing panel manager or panel name,
    // checked in PushClass, stops it.
    PushClass("UIActivityEntryEnter");
}

void MainScreenPresses::OnluckyDrawEntryClick() {
    MainScreenEntryProviders::Get(main_entries::kLuckyDraw).Open();
}

void MainScreenPresses::OnflipCardEntryClick() {
    MainScreenEntryProviders::Get(main_entries::kFlipCard).Open();
}

void MainScreenPresses::OnacculumatechargeButtonClick() {
    if (Features().accumulateCharge != nullptr) {
        PushClass("AccumulateChargePanel");
    }
}

void MainScreenPresses::OnClickGlamroom() {
    const cfg::PBEventOverallConfigItem* entry = OverallEntry(kGlamRoomSystem);
    const player::PlayerData* player = ui::UIServices::Player();
    // The save's own level field, as the entry's level is written against it.
    const int32_t rawLevel = player != nullptr && player->Data() != nullptr ? player->Data()->level() : 0;
    // The level test is inclusive: with 30 in the row, level 30 enters and level 29 gets the
    // opening page. Without player data the level counts as 0, and without a row nobody enters.
    if (entry != nullptr && rawLevel >= entry->level()) {
        const ui::PanelNames* names = ui::PanelNameTable::Find("UIGlamRoom");
        ui::UIManager* panels = Panels();
        if (panels != nullptr && names != nullptr && !names->Name.empty()) {
            panels->Push(names->Name, kGlamroomSource);
        } else {
            platform::log::Warning("[UIKxMain] UIGlamRoom cannot be opened: no panel name");
        }
        // Returns even when the room could not be opened, so a player who has the level is not
        // sent to the opening page.
        return;
    }
    // The page receives the required level, or an empty any when there is no row, so it has to
    // cope with both.
    PushClass("OpeningGlamRoomPanel", false, entry != nullptr ? std::any(entry->level()) : std::any());
}

} // namespace orvel::meta::main_screen
