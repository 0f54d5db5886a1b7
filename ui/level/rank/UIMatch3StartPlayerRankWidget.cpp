/*
 * Start loads the badge once, then Refresh picks between the invitation and the ranking from the
 * join flag in the player's data. Joining sets that flag and goes through Refresh again, so both
 * ways to the ranking use the same request. The request hides the widget, and a good reply fills
 * the list and shows it again. As the reply can come after the widget is gone, the callback holds
 * an object reference instead of a bare pointer.
 */
#include "ui/level/rank/UIMatch3StartPlayerRankWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "schema/config/LeaderboardTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxPlayer.pb.h"
#include "PBLeaderBoard.pb.h"

#include <algorithm>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

void UIMatch3StartPlayerRankWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartPlayerRankWidget>("UIMatch3StartPlayerRankWidget",
                                                                             "UIWidget");
}

void UIMatch3StartPlayerRankWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Enter = GetUIRef<platform::GameObject>("Enter");
    Rank = GetUIRef<platform::GameObject>("Rank");
    BadgeLoader = GetUIRef<SpriteLoader>("BadgeLoader");
    RankScrollRect = GetUIRef<Match3StartPlayerRankScrollView>("RankScrollRect");
    RankItem = GetUIRef<UIMatch3StartRankItemWidget>("RankItem");
    networkLoading = GetUIRef<platform::GameObject>("networkLoading");
    BindButton("PlayButton", [this] { OnPlayButtonClick(); });
    BindButton("RankButton", [this] { OnRankButtonClick(); });
}

void UIMatch3StartPlayerRankWidget::Start() {
    // Refresh doesn't reload the badge, so the picture reflects the division at the time of Start.
    LoadBadge();
    Refresh();
}

void UIMatch3StartPlayerRankWidget::OnDestroy() {
    m_IsDestroyed = true;
}

// Looks the player's division up in the config table and loads its sprite. With no player data or
// no table it does nothing, and the badge keeps what it had.
void UIMatch3StartPlayerRankWidget::LoadBadge() {
    const player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBEVPLaerderboardDivision>() : nullptr;
    if (player == nullptr || player->Data() == nullptr || table == nullptr) {
        return;
    }
    const int32_t division = player->Data()->pranklv();
    const cfg::PBEVPLaerderboardDivisionItem* entry = schema::config::FindDivision(*table, division);
    // A player who has no division yet (0), or one the table lost, shows the first division's badge.
    if (entry == nullptr && table->items_size() > 0) {
        // Division 0 is an expected state and falls back silently; another number that isn't in
        // the table is logged, since the data and the table disagree.
        if (division != 0) {
            platform::log::Warning("[UIMatch3StartPlayerRankWidget] no division {} in PBEVPLaerderboardDivision",
                                   division);
        }
        entry = &table->items(0).value();
    }
    // Still null when the table has no items at all, where there is no first division to fall back
    // on.
    if (entry == nullptr) {
        return;
    }
    if (SpriteLoader* badge = BadgeLoader.Get()) {
        badge->Load(schema::config::DivisionBadgeSprite(*entry));
    }
}

int32_t UIMatch3StartPlayerRankWidget::GetActivityId() const {
    return LevelEventServices::Controllers().PlayerRankActivityId();
}

void UIMatch3StartPlayerRankWidget::Refresh() {
    const player::PlayerData* player = UIServices::Player();
    // Missing player data counts as not joined, so the invitation shows and no request is sent.
    const bool joined = player != nullptr && player->Data() != nullptr && player->Data()->prankpop();
    SetActive(Enter, !joined);
    SetActive(Rank, joined);
    if (joined) {
        RequestRankDataList();
    }
}

void UIMatch3StartPlayerRankWidget::OnPlayButtonClick() {
    // Checked before the join flag is touched, so an offline press leaves the player's data
    // unchanged.
    if (LevelServices::Network().IsOffline()) {
        if (UIManager* manager = LevelPanelServices::Manager()) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return;
    }
    // The ladder's controller saves the join with its first-time reward, in one claim.
    player->Data()->set_prankpop(true);
    // Must come after the flag is set, because Refresh reads it to switch to the ranking and send
    // the request.
    Refresh();
    LevelEventServices::Controllers().PlayerRankGetNewPlayerReward();
}

void UIMatch3StartPlayerRankWidget::OnRankButtonClick() {
    LevelEventServices::Controllers().OpenPlayerRankPanel();
}

// Asks for the ranking of the current activity and finishes in the callback. The offline path of
// the requests can answer before GetRank returns, so the hiding and the loading sign are done
// first.
void UIMatch3StartPlayerRankWidget::RequestRankDataList() {
    SetActive(GetGameObject(), false);
    SetActive(networkLoading, true);
    const platform::ObjectRef<UIMatch3StartPlayerRankWidget> self(this);
    LevelEventServices::RankRequests().GetRank(
        static_cast<uint32_t>(GetActivityId()), 0, 0,
        [self](std::optional<::pb::GetUserRankDataReply> reply, const std::string&) {
            UIMatch3StartPlayerRankWidget* widget = self.Get();
            // The order of the tests matters: the reply is checked before its code is read, and
            // the widget before its flag. The flag also covers a widget whose OnDestroy has run
            // while the reference still resolves. A reply with a code other than 0 is dropped
            // here.
            if (!reply || reply->commonreply().code() != 0 || widget == nullptr || widget->m_IsDestroyed) {
                return;
            }
            SetActive(widget->networkLoading, false);
            widget->InitRank({reply->rankdata().begin(), reply->rankdata().end()});
            // Shown last, so the rows are handed over before the widget becomes visible.
            SetActive(widget->GetGameObject(), true);
        });
}

void UIMatch3StartPlayerRankWidget::InitRank(const std::vector<::pb::PackRankData>& rankDataList) {
    // This item is the template for the cells and must not appear as a row itself.
    SetActive(RankItem, false);
    if (Match3StartPlayerRankScrollView* list = RankScrollRect.Get()) {
        // With 25 rows from the server, the first 10 are listed as places 1 to 10; an empty
        // ranking gives a count of 0.
        list->UpdateData(Match3StartPlayerRankScrollView::Numbered(rankDataList, kMaxRows));
    }
}

} // namespace orvel::ui::level
