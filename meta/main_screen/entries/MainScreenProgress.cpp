// The progress entries (total pass, pinata), the collect event's centre row, guild versus guild, the player
// rank ladder, the PVE shop recommendation, ranked PVP and the event icons loaded from the catalog.

#include "meta/main_screen/entries/EntryViewHelpers.h"
#include "meta/main_screen/entries/MainScreenEntries.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace orvel::meta::main_screen {

using entryview::SetControl;
using ui::SetActive;
using ui::ViewSourceType;
using ui::ViewType;

namespace {

// Indexes into m_iconHandles, one per event icon, so each value must stay within that container
// and stay unique.
enum IconSlot { kBattlepass = 0, kLimitedExchange = 1, kLimitedMakeup = 2 };

const MainScreenFeatures& Features() {
    return MainScreenFeatures::Current();
}

// The save, or null without a loaded player state.
::Orvel::Match3::Config::PBKxPlayer* Save() {
    // The pointer leads to the live player state, not a copy: a setter called on it changes the
    // state at once, and SaveAndUpload has to follow for the change to be stored.
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? player->Data() : nullptr;
}

void SaveAndUpload() {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->SaveAndUpload();
    }
}

// The action runs later, when the queue releases it. The callers capture `this`, so the entries
// object must still exist then. Without a queue the pop-up is dropped with a warning, not opened
// directly.
void Queue(ViewSourceType source, ViewType type, std::function<void()> action) {
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->RegisterView(source, type, std::move(action));
    } else {
        platform::log::Warning("[UIKxMain] no pop-up queue for source {0}", static_cast<int>(source));
    }
}

// "{0}/{1}" with the reached count capped at the goal, the fill reached / goal, and the finish mark in place
// of the bar once done.
void ShowProgress(const EntryProgress& progress, platform::ui::Image* fill, platform::ui::Text* label,
                  platform::GameObject* bar, platform::GameObject* finish) {
    // A goal of 0 would divide by zero, so it counts as a full bar. The ratio is passed on
    // uncapped: 7 of 5 gives 1.4 here, while the label below reads "5/5".
    if (fill != nullptr) {
        fill->SetFillAmount(
            progress.goal != 0 ? static_cast<float>(progress.reached) / static_cast<float>(progress.goal) : 1.0f);
    }
    if (label != nullptr) {
        label->SetText(fmt::format("{}/{}", std::min(progress.goal, progress.reached), progress.goal));
    }
    // The swap follows the provider's own done flag, not a comparison of the two numbers, so bar
    // and mark are never both switched on by this call.
    SetActive(bar, !progress.done);
    SetActive(finish, progress.done);
}

} // namespace

// --- total pass ---

void MainScreenEntries::RefreshTotalPass() {
    IMainScreenEntryProvider& pass = MainScreenEntryProviders::Get(main_entries::kTotalPass);
    const bool open = pass.IsShown();
    SetControl(m_views.totalpassButton, open);
    // While the entry is closed its progress is not read and the widgets keep their last values;
    // the next open refresh overwrites them.
    if (open) {
        ShowProgress(pass.Progress(), m_views.totalpass_progress, m_views.totalpass_label, m_views.totalpassProcessRoot,
                     m_views.totalpassFinish);
    }
}

void MainScreenEntries::CheckTotalPassOpening() {
    const bool open = MainScreenEntryProviders::Get(main_entries::kTotalPass).IsShown();
    // Only the change from closed to open queues the panel. For open, open, closed, open it is
    // queued on the first and the fourth call, given that totalpassOpen started false. The memory
    // is a member, not part of the save.
    if (open && !totalpassOpen) {
        Queue(ViewSourceType::TotalPass, ViewType::ActivityOpen, [this] { OpenPanel("TotalPassPanel"); });
    }
    totalpassOpen = open;
}

// --- pinata ---

void MainScreenEntries::RefreshPinata() {
    // Works as RefreshTotalPass does, but has no counterpart to CheckTotalPassOpening here: a
    // newly opened pinata queues nothing.
    IMainScreenEntryProvider& pinata = MainScreenEntryProviders::Get(main_entries::kPinata);
    const bool open = pinata.IsShown();
    SetControl(m_views.pinataButton, open);
    if (open) {
        ShowProgress(pinata.Progress(), m_views.pinata_progress, m_views.pinata_label, m_views.pinataProcessRoot,
                     m_views.pinataFinish);
    }
}

// --- collect event: the task button's row ---

void MainScreenEntries::OnCollectActivityChanged(bool isOpen) {
    // Moves the one task button between two parents: first in the centre row while the event is
    // open, in the left root otherwise. The row's spacing changes with it. Each step checks its
    // own views, so a missing layout does not stop the move, nor the reverse.
    SetControl(m_views.collectProgressRoot, isOpen);
    platform::GameObject* task = m_views.TaskButton;
    auto* taskRect = task != nullptr ? task->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (isOpen) {
        if (m_views.centerLayout != nullptr) {
            m_views.centerLayout->SetSpacing(m_host._5ItemSpace);
        }
        if (taskRect != nullptr && m_views.centerRoot != nullptr) {
            if (auto* root = m_views.centerRoot->GetComponent<platform::ui::Transform>()) {
                taskRect->SetParent(root, true);
                // taskRect came from this object, so the check on taskRect above covers `task`
                // too.
                task->SetAsFirstSibling();
            }
        }
        return;
    }
    if (taskRect != nullptr && m_views.leftTaskRoot != nullptr) {
        if (auto* root = m_views.leftTaskRoot->GetComponent<platform::ui::Transform>()) {
            taskRect->SetParent(root, true);
            // The anchors go first because the anchored position is measured from them; together
            // the two lines put the button at the centre of its new parent.
            taskRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            taskRect->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    if (m_views.centerLayout != nullptr) {
        m_views.centerLayout->SetSpacing(m_host._4ItemSpace);
    }
}

// --- guild versus guild ---

void MainScreenEntries::UpdateGVGOpen() {
    // The entry's provider decides what is visible, while the feature supplies the version and
    // reward state for the pop-ups. The sign-up request goes out before the phase is read, and it
    // is made even when the entry turns out to be hidden.
    IGvgFeature* gvg = Features().gvg;
    if (gvg != nullptr && gvg->IsActivityNeedSignUp()) {
        gvg->RequestSignUpState();
    }
    IMainScreenEntryProvider& entry = MainScreenEntryProviders::Get(main_entries::kGvg);
    const EntryPhase phase = entry.Phase();
    SetControl(m_views.gvgRoot, entry.IsShown());
    SetActive(m_views.gvgTimerRoot, phase == EntryPhase::Running);
    SetActive(m_views.gvgFinishTips, phase == EntryPhase::Finished);
    // The views are already set at this point; what follows needs a phase and the feature's
    // version.
    if (phase == EntryPhase::None || gvg == nullptr) {
        return;
    }
    entry.Refreshed();
    auto* save = Save();
    if (save == nullptr) {
        return;
    }
    const int32_t version = gvg->Version();
    // One info pop-up per version: with version 7 and 6 saved, 7 is stored and the panel queued,
    // and the next call finds 7 < 7 false. The version is stored when the panel is queued, not
    // when it opens, so repeated refreshes cannot queue it twice.
    if (save->gvgpopversion() < version) {
        save->set_gvgpopversion(version);
        SaveAndUpload();
        Queue(ViewSourceType::GVG, ViewType::ActivityOpen, [this] { OpenPanel("UIGVGInfo"); });
    }
    // The result panel keeps its own saved version, so it can still come after the info panel of
    // the same version was shown. One call can queue both, the info panel first.
    if (gvg->canGetReward() && save->gvgendversion() < version) {
        save->set_gvgendversion(version);
        SaveAndUpload();
        Queue(ViewSourceType::GVGRank, ViewType::ActivityCaculate, [this] { OpenPanel("UIActivityGVGPanel"); });
    }
}

// --- player rank ladder ---

void MainScreenEntries::UpdatePRankOpen() {
    IMainScreenEntryProvider& rank = MainScreenEntryProviders::Get(main_entries::kPlayerRank);
    const EntryPhase phase = rank.Phase();
    SetControl(m_views.playerRankRoot, rank.IsShown());
    SetActive(m_views.playerRankTimer, phase == EntryPhase::Running);
    SetActive(m_views.playerRankFinish, phase == EntryPhase::Finished);
    // Unlike UpdateGVGOpen, this does not stop when there is no phase: the provider is told and
    // the rank text is written even while the root is hidden.
    rank.Refreshed();
    if (m_views.playerRank != nullptr) {
        m_views.playerRank->SetText(fmt::format("{}", rank.Count()));
    }
}

void MainScreenEntries::TryPopPlayerRankEnter() {
    if (!MainScreenEntryProviders::Get(main_entries::kPlayerRank).IsShown()) {
        return;
    }
    auto* save = Save();
    // A plain flag, not a version: once set, the enter panel is not queued again while the save
    // keeps it. It is stored before queueing, and without a save nothing is queued.
    if (save != nullptr && !save->prankpop()) {
        save->set_prankpop(true);
        SaveAndUpload();
        Queue(ViewSourceType::PersonRank, ViewType::ActivityOpen, [this] { OpenPanel("PlayerRankEnterPanel"); });
    }
    // Reached whenever the entry is shown, whether or not the panel was queued just now.
    UpdatePRankOpen();
}

void MainScreenEntries::CheckPlayerRankCalculateResult() {
    IPlayerRankFeature* rank = Features().playerRank;
    // Opens the panel at once instead of going through the pop-up queue, and stores nothing: each
    // call opens it as long as HasResult holds.
    if (rank != nullptr && rank->HasResult()) {
        OpenPanel("UIPlayerRankPanel");
    }
}

// --- PVE shop recommendation ---

void MainScreenEntries::UpdatePveShopRecommand() {
    IPveShopFeature* shop = Features().pveShop;
    int32_t id = 0;
    int32_t condition = 0;
    if (shop == nullptr || !shop->FirstDetail(id, condition)) {
        return;
    }
    auto* save = Save();
    // The detail's id doubles as the version last recommended. With id 12, condition 20 and 11
    // saved, a level 19 player gets nothing and nothing is stored, so a later call at level 20
    // still recommends it; then 12 is saved and ids up to 12 are skipped.
    if (save == nullptr || save->pveshopopenversion() >= id || save->level() < condition) {
        return;
    }
    save->set_pveshopopenversion(id);
    SaveAndUpload();
    Queue(ViewSourceType::PveShopOpen, ViewType::ActivityOpen,
          [this] { OpenPanel("UIActivityPveShopRecommandPanel"); });
}

// --- ranked PVP and the event icons ---

void MainScreenEntries::UpdatePveActivityOpen() {
    IMainScreenEntryProvider& pvp = MainScreenEntryProviders::Get(main_entries::kRankPvp);
    SetActive(m_views.pveEnterBtn, pvp.IsShown());
    // Out of its season an unlocked battle's dot keeps what it showed.
    if (!pvp.IsUnlocked()) {
        SetActive(m_views.pvpRedDot, false);
    } else if (pvp.Phase() == EntryPhase::Running) {
        SetActive(m_views.pvpRedDot, pvp.IsRed());
    }
    pvp.Refreshed();
    // The three loads share one try block: if the exchange icon throws, the other two are not
    // attempted in this call. The button and dot above are already set by then.
    try {
        LoadLimitedExchangeIcon();
        LoadBattlepassIcon();
        LoadLimitedMakeupIcon();
    } catch (const std::exception& e) {
        platform::log::Error("[UIKxMain] event icons: {0}", e.what());
    }
}

void MainScreenEntries::LoadIcon(int slot, const std::string& address, platform::GameObject* parent, bool showParent) {
    platform::assets::InstantiateHandle& handle = m_iconHandles[static_cast<size_t>(slot)];
    // A valid handle means the slot is loaded or loading, so repeated refreshes do not create a
    // second icon. It also means a changed address has no effect until ReleaseIcons empties the
    // slot. An empty address leaves the slot free for a later try.
    if (handle.IsValid() || address.empty() || parent == nullptr) {
        return;
    }
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        platform::log::Warning("[UIKxMain] no event icon \"{0}\"", address);
        return;
    }
    handle = catalog->InstantiateAsync(address, parent);
    // The load may finish after ReleaseIcons ran or the parent was destroyed. The callback
    // therefore holds its own handle copy, asks IsReleased before reading the result, and reaches
    // the parent through an ObjectRef. It captures no `this`.
    handle.OnCompleted([done = handle, holder = platform::ObjectRef<platform::GameObject>(parent), showParent] {
        platform::GameObject* icon = done.IsReleased() ? nullptr : done.Result().Get();
        if (icon == nullptr) {
            return;
        }
        // The parent is shown only once an icon exists, so a failed load does not leave an empty
        // place in the layout.
        if (platform::GameObject* shown = holder.Get(); showParent && shown != nullptr) {
            shown->SetActive(true);
        }
        if (auto* tween = icon->GetComponent<platform::ui::TweenAnimation>()) {
            tween->SetEnabled(false);
        }
    });
}

void MainScreenEntries::LoadBattlepassIcon() {
    // The pass's entry is its icon alone: it takes a place in its column once the icon is there.
    if (IMainScreenEntryProvider* battlePass = MainScreenEntryProviders::Find(main_entries::kBattlePass)) {
        LoadIcon(kBattlepass, battlePass->MainIcon(), m_views.battlepassRoot, true);
    } else if (IMainScreenEntryProvider* pass = MainScreenEntryProviders::Find(main_entries::kTotalPass)) {
        LoadIcon(kBattlepass, pass->MainIcon(), m_views.battlepassRoot, true);
    }
}

void MainScreenEntries::LoadLimitedExchangeIcon() {
    if (IMainScreenEntryProvider* exchange = MainScreenEntryProviders::Find(main_entries::kBigExchange)) {
        LoadIcon(kLimitedExchange, exchange->MainIcon(), m_views.bigExchangeRoot);
    }
}

void MainScreenEntries::LoadLimitedMakeupIcon() {
    if (IMainScreenEntryProvider* limitMakeUp = MainScreenEntryProviders::Find(main_entries::kLimitMakeUp)) {
        LoadIcon(kLimitedMakeup, limitMakeUp->MainIcon(), m_views.limitMakeUpEntry);
    }
}

void MainScreenEntries::ReleaseIcons() {
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    // Every slot is emptied even when the catalog is gone, so LoadIcon can fill it again. Release
    // must come before the reset, which drops the handle it needs.
    for (auto& handle : m_iconHandles) {
        if (handle.IsValid() && catalog != nullptr) {
            catalog->Release(handle);
        }
        handle = {};
    }
}

} // namespace orvel::meta::main_screen
