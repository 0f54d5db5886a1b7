/*
 * Draws the infinite level's board as a panel whose rows are copies of one hidden template. A
 * press on the entry widget pushes the panel through the UI manager; opening it empties the list,
 * asks the controller for the board and fills the rows when the reply comes. Filling again is
 * allowed, since the rows made before are destroyed first. The look-up of child objects runs once
 * per object behind a flag, so the filling methods can call it each time.
 */
#include "liveops/infinite_level/InfiniteLevelRankList.h"

#include "liveops/infinite_level/InfiniteLevelController.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::infinite_level {

void RegisterRankListTypes() {
    platform::ui::ComponentRegistry::Register<UIRankOverview>(std::string(UIRankOverview::kClassName), "UIWidget");
    platform::ui::ComponentRegistry::Register<UIRankWidget>(std::string(UIRankWidget::kClassName), "UIWidget");
    platform::ui::ComponentRegistry::Register<UIInfinitelevelRank>(std::string(UIInfinitelevelRank::kClassName),
                                                                   "UIBase");
}

void UIRankOverview::InitUIRefs() {
    // The flag keeps a repeated call from binding the button again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("RankButton", [] {
        // Without an installed panel manager the press does nothing.
        if (ui::UIManager* manager = ui::level::LevelServices::Panels()) {
            manager->Push(UIInfinitelevelRank::kUIName);
        }
    });
}

void UIRankWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Rank = GetUIRef<platform::ui::Text>("Rank");
    m_Name = GetUIRef<platform::ui::Text>("Name");
    m_Score = GetUIRef<platform::ui::Text>("Score");
    m_PlayerTag = GetUIRef<platform::GameObject>("PlayerTag");
    m_White = GetUIRef<platform::GameObject>("White");
    m_Black = GetUIRef<platform::GameObject>("Black");
}

void UIRankWidget::RefreshUI(const RankWoker::RankInfo& info, bool isWhite, bool isPlayer) {
    // A fresh copy may not have looked up its children yet; once it has, this returns at once.
    InitUIRefs();
    // Plain decimal numbers: no group separators.
    ui::SetText(m_Rank, std::to_string(info.rank));
    ui::SetText(m_Score, std::to_string(info.score));
    platform::ui::SetPlainName(m_Name, info.name);
    // Exactly one of the two backgrounds is on, so a row filled again cannot keep its old shade.
    ui::SetActive(m_White, isWhite);
    ui::SetActive(m_Black, !isWhite);
    ui::SetActive(m_PlayerTag, isPlayer);
}

void UIInfinitelevelRank::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Item = GetUIRef<UIRankWidget>("Item");
    m_Empty = GetUIRef<platform::GameObject>("Empty");
    BindButton("CloseButton", [this] { Close(); });
}

void UIInfinitelevelRank::OnOpen() {
    UIBase::OnOpen();
    // Rows of an earlier opening go at once, and the empty mark stands until a reply brings rows.
    // It stays when there is no controller or the request gives nothing.
    Show({});
    player::PlayerData* player = ui::UIServices::Player();
    InfiniteLevelController* ctrl = player != nullptr ? InfiniteLevelController::Of(*player) : nullptr;
    if (ctrl == nullptr) {
        return;
    }
    // The reply can come after the panel is gone, so the callback holds a reference it can test
    // instead of this.
    platform::ObjectRef<UIInfinitelevelRank> self = this;
    ctrl->GetRankAsync(false, [self](std::optional<RankRows> rows) {
        UIInfinitelevelRank* panel = self.Get();
        if (panel == nullptr || !rows) {
            return;
        }
        std::vector<RankWoker::RankInfo> infos;
        for (size_t i = 0; i < rows->size(); ++i) {
            const ::pb::BaseRankData& base = (*rows)[i].base();
            // The place is the position in the reply: index 2 becomes rank 3. Nothing is sorted
            // here, so the reply must already be in board order.
            infos.push_back({static_cast<int32_t>(i + 1), base.score(), base.name(), base.userid()});
        }
        panel->Show(infos);
    });
}

void UIInfinitelevelRank::Show(const std::vector<RankWoker::RankInfo>& rows) {
    InitUIRefs();
    for (auto& made : m_Rows) {
        if (platform::GameObject* object = made.Get()) {
            platform::Destroy(object);
        }
    }
    m_Rows.clear();
    ui::SetActive(m_Empty, rows.empty());
    UIRankWidget* templ = m_Item.Get();
    if (templ == nullptr) {
        return;
    }
    // The template stays as the source of the copies but hidden, or it would show as an extra row.
    templ->GetGameObject()->SetActive(false);
    player::PlayerData* player = ui::UIServices::Player();
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::GameObject* copy =
            platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
        auto* row = copy != nullptr ? copy->GetComponent<UIRankWidget>() : nullptr;
        if (row == nullptr) {
            continue;
        }
        // The copy is taken from an inactive object, so it has to be switched on itself.
        copy->SetActive(true);
        // Indexes 0, 2, 4 are light and 1, 3, 5 dark. Without a player no row is marked.
        row->RefreshUI(rows[i], i % 2 == 0, player != nullptr && rows[i].useid == player->UserId());
        m_Rows.emplace_back(copy);
    }
}

} // namespace orvel::liveops::infinite_level
