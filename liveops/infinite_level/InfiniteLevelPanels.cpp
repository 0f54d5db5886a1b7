/*
 * Fills the event's screens from the parameter each was opened with, the player's controller and
 * the reward table. The board screen stores its rows first, then copies one row prefab per entry
 * and dresses the top five figures from the same rows. Each row finds its own reward tier and
 * computes its tooltip only when the box is pressed. Player, tables and controller are looked up
 * at each use and may be null, in which case the part that needs them is left out. The remaining
 * screens mostly bind buttons, once per instance, except the renaming one, which also writes the
 * player's name.
 */
#include "liveops/infinite_level/InfiniteLevelPanels.h"

#include "liveops/infinite_level/InfiniteLevelController.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/PlayerNameRule.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/config/InfiniteLevelTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/seams/LevelServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <limits>
#include <set>

namespace orvel::liveops::infinite_level {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// Must stay equal to the controller's constant of the same name, because PlayerPosition returns
// that one and FillBoard compares it with this one. As the largest int32 it also sorts behind
// every real rank.
constexpr int32_t kNotOnBoard = std::numeric_limits<int32_t>::max();

InfiniteLevelController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? InfiniteLevelController::Of(*player) : nullptr;
}

// Null without a config manager; TierOf accepts that null, so callers need no check of their own.
const cfg::PBInfiniteLevelRewardConfig* Tiers() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::PBInfiniteLevelRewardConfig>() : nullptr;
}

// Returns a pointer into the table, so two ranks share a tier exactly when their pointers are
// equal. RewardTipOf relies on this, and two ranks outside every tier compare equal too, as both
// give null.
const cfg::PBInfiniteLevelReward* TierOf(const cfg::PBInfiniteLevelRewardConfig* tiers, int32_t rank) {
    return tiers != nullptr ? schema::config::InfiniteRewardBand(*tiers, rank) : nullptr;
}

// Only the time is padded to two digits: month 3 stays "3", while 9:05 in the morning becomes
// "09:05:00".
std::string DateText(platform::DateTime time) {
    return fmt::format("{}/{}/{} {:02}:{:02}:{:02}", time.Month(), time.Day(), time.Year(), time.Hour(), time.Minute(),
                       time.Second());
}

template <class T> void Register(std::string_view name, const char* base) {
    platform::ui::ComponentRegistry::Register<T>(std::string(name), base);
}

} // namespace

void RegisterInfiniteLevelPanelTypes() {
    profile::widgets::UIUserCardBtnTrigger::RegisterType(); // the rows' heads
    meta::makeup::looks::RegisterLooksTypes();           // the figures of the first places
    // The base name given here follows the C++ base class: the row is a UIWidget, the panels are
    // UIBase. A panel added to this file needs its own line here.
    Register<UIInfiniteLevelRankItemWidget>(UIInfiniteLevelRankItemWidget::kClassName, "UIWidget");
    Register<UIInfiniteLevelMainPanel>(UIInfiniteLevelMainPanel::kClassName, "UIBase");
    Register<UIInfiniteLevelChangePanel>(UIInfiniteLevelChangePanel::kClassName, "UIBase");
    Register<UIInfiniteLevelInfoPanel>(UIInfiniteLevelInfoPanel::kClassName, "UIBase");
    Register<UIInfiniteLevelOpeningPanel>(UIInfiniteLevelOpeningPanel::kClassName, "UIBase");
    Register<UIInfiniteLevelRenaming>(UIInfiniteLevelRenaming::kClassName, "UIBase");
}

// ===== tooltips and names =====

RewardTip RewardTipOf(int32_t rankIndex, int32_t selfRankIndex, const cfg::PBInfiniteLevelRewardConfig* tiers) {
    // This branch also takes the pinned row of a player who is not on the board, since FillBoard
    // passes kNotOnBoard for both ranks.
    if (rankIndex == selfRankIndex) {
        // Nobody stands above the first place, so this text takes no number; -1 makes the caller
        // use the form without an argument.
        if (rankIndex == 1) {
            return {"UI_InfinityLevel_rewardtips1", -1};
        }
        // The tier is the same on each stretch between two range ends: count whole stretches.
        std::set<int64_t> ends{1};
        // Collects each rank at which the tier can change: the first rank of a range and the rank
        // just after its last. Ranges 1, 2-3 and 4-10 give 1, 2, 4 and 11. A range with a single
        // number starts and ends there.
        if (tiers != nullptr) {
            for (const cfg::PBInfiniteLevelReward& row : tiers->rewards()) {
                if (row.range().empty()) {
                    continue;
                }
                // Held in 64 bits because a last tier may end at the largest int32, where adding
                // one would overflow.
                const int64_t first = row.range(0);
                const int64_t last = row.range_size() >= 2 ? row.range(1) : row.range(0);
                ends.insert(first);
                ends.insert(last + 1);
            }
        }
        const cfg::PBInfiniteLevelReward* own = TierOf(tiers, rankIndex);
        // Counts the places up to the next different tier. With ranges 1, 2-3 and 4-10 and rank 6,
        // r starts at 5, the stretch starts at 4, so n becomes 1 + 2 = 3 and r becomes 3. Rank 3
        // has another tier, the loop ends, and climbing 3 places from 6 indeed reaches 3.
        int64_t n = 1;
        int64_t r = static_cast<int64_t>(rankIndex) - 1;
        while (r >= 1 && TierOf(tiers, static_cast<int32_t>(r)) == own) {
            // The last end not above r starts the stretch that holds r. Stepping back is valid
            // because 1 is in the set and r is at least 1, so upper_bound never returns the first
            // element. The start is at most r, so r shrinks on every pass and the loop ends.
            auto it = ends.upper_bound(r);
            const int64_t stretchStart = std::max<int64_t>(1, *std::prev(it));
            n += r - stretchStart + 1;
            r = stretchStart - 1;
        }
        return {"UI_InfinityLevel_rewardtips2", static_cast<int32_t>(std::min<int64_t>(n, kNotOnBoard))};
    }
    // Rows below the player, and every row when the player has no rank, name the target rank
    // itself. Without the first test, row 5 would show a difference of over two billion places to
    // an unranked player.
    if (selfRankIndex == kNotOnBoard || rankIndex > selfRankIndex) {
        return {"UI_InfinityLevel_rewardtips4", rankIndex};
    }
    // A row above the player: player on 8, row on 5 gives 3 places to climb.
    return {"UI_InfinityLevel_rewardtips3", selfRankIndex - rankIndex};
}

// Only the name is escaped: the tag around it must still be read as a tag, while a name containing
// "</color>" must not end it early.
std::string HighlightedName(std::string_view name) {
    // ASCII quotes: the typographic ones are no tag the text reads, and the name would show raw.
    return "<color=\"red\">" + platform::ui::EscapeRichText(name) + "</color>";
}

// ===== a board row =====

void UIInfiniteLevelRankItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_View.Bind(*this);
    m_RewardBox = GetUIRef<ui::SpriteLoader>("RewardBox");
    m_RewardBoxButton = GetUIRef<platform::ui::Button>("RewardBoxButton");
    // The handler reads the rank fields when pressed, not when bound, so it may be bound before
    // Init has set them.
    BindButton("RewardBoxButton", [this] {
        const cfg::PBInfiniteLevelReward* tier = TierOf(Tiers(), m_RankIndex);
        platform::ui::Button* box = m_RewardBoxButton.Get();
        if (tier == nullptr || box == nullptr) {
            return; // a row without a tier has no tooltip
        }
        const RewardTip tip = GetTitleText();
        ui::TooltipManager::Instance()->DisplayTooltip(
            {tier->itemtype().begin(), tier->itemtype().end()}, {tier->itemnum().begin(), tier->itemnum().end()},
            box->GetGameObject(), 3, 50, 100, 3, 1.0f,
            tip.argument >= 0 ? ui::Match3TextOf(tip.key, tip.argument) : ui::Match3Text(tip.key));
    });
}

void UIInfiniteLevelRankItemWidget::Init(int32_t rankIndex, int32_t selfRankIndex, const ::pb::PackRankData& rankData) {
    // Binds the references here as well, so a fresh copy can be filled at once; the flag makes a
    // repeated call harmless.
    InitUIRefs();
    m_RankIndex = rankIndex;
    m_SelfRankIndex = selfRankIndex;
    m_View.Show(rankIndex, rankData, false);
    profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(rankData.base().pvestagescores(),
                                                               m_View.avatarFrame.Get());
    if (profile::widgets::UIUserCardBtnTrigger* card = m_View.UserCardTrigger.Get()) {
        card->UserID = rankData.base().userid();
    }
    const cfg::PBInfiniteLevelReward* tier = TierOf(Tiers(), rankIndex);
    m_HasReward = tier != nullptr;
    // The icon is read only with a tier at hand, as tier is null for a rank no range covers; the
    // box is then hidden.
    if (ui::SpriteLoader* box = m_RewardBox.Get()) {
        ui::SetActive(box->GetGameObject(), m_HasReward);
        if (m_HasReward) {
            box->Load("Item_90/" + tier->icon());
        }
    }
}

RewardTip UIInfiniteLevelRankItemWidget::GetTitleText() const {
    return RewardTipOf(m_RankIndex, m_SelfRankIndex, Tiers());
}

// ===== the board =====

void UIInfiniteLevelMainPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_RankItem = GetUIRef<UIInfiniteLevelRankItemWidget>("RankItem");
    m_Content = GetUIRef<platform::GameObject>("Content");
    m_Time = GetUIRef<platform::ui::Text>("Time");
    m_NoExist = GetUIRef<platform::GameObject>("NoExist");
    m_PreviewButton = GetUIRef<platform::GameObject>("PreviewButton");
    for (int i = 0; i < 5; ++i) {
        m_LeftName[i] = GetUIRef<platform::ui::Text>(fmt::format("LeftName{}", i + 1));
        m_LeftEmpty[i] = GetUIRef<platform::GameObject>(fmt::format("LeftEmpty{}", i + 1));
        m_LeftFigure[i] = GetUIRef<platform::GameObject>(fmt::format("LeftMakeUp{}", i + 1));
    }
    BindButton("ExitButton", [this] { Close(); });
    BindButton("Infobutton", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Open(UIInfiniteLevelInfoPanel::kUIName);
        }
    });
}

void UIInfiniteLevelMainPanel::OnOpen() {
    UIBase::OnOpen();
    // Cleared first, and the pointer form of any_cast gives null instead of throwing, so opening
    // without rows shows an empty board rather than the rows of an earlier opening.
    m_RankData.clear();
    if (const auto* rows = std::any_cast<ui::level::RankRows>(&Param())) {
        m_RankData = *rows;
    }
    if (const InfiniteLevelController* ctrl = Controller()) {
        ui::SetText(m_Time, DateText(ctrl->GetStartTime()) + " - " + DateText(ctrl->GetEndTime()));
    }
    // Both fill steps read m_RankData, so they must come after it is set.
    FillBoard();
    FillTopFive();
    ui::SetActive(m_PreviewButton, false);
}

// The row placed in the prefab has two roles: it is the template for the list's copies and then
// the pinned row of the player. It is therefore switched on before copying and filled with the
// player's data only after the loop.
void UIInfiniteLevelMainPanel::FillBoard() {
    UIInfiniteLevelRankItemWidget* pinned = m_RankItem.Get();
    if (pinned == nullptr) {
        return;
    }
    if (m_RankData.empty()) {
        ui::SetActive(pinned->GetGameObject(), false);
        return; // the empty marker stays
    }
    ui::SetActive(m_NoExist, false);
    ui::SetActive(pinned->GetGameObject(), true);
    player::PlayerData* player = ui::UIServices::Player();
    const std::string userId = player != nullptr ? player->UserId() : std::string();
    // A 1-based position, like the ranks given to the rows; hence i + 1 below and self - 1 when
    // indexing the data.
    const int32_t self = PlayerPosition(m_RankData, userId);
    platform::GameObject* content = m_Content.Get();
    for (size_t i = 0; i < m_RankData.size() && content != nullptr; ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*pinned->GetGameObject(), content);
        auto* row = copy != nullptr ? copy->GetComponent<UIInfiniteLevelRankItemWidget>() : nullptr;
        if (row == nullptr) {
            continue;
        }
        ui::PrefabLoader::PlaceAtOrigin(*copy);
        copy->SetActive(true);
        row->Init(static_cast<int32_t>(i + 1), self, m_RankData[i]);
    }
    if (self != kNotOnBoard) {
        pinned->Init(self, self, m_RankData[static_cast<size_t>(self) - 1]);
        return;
    }
    ::pb::PackRankData own;
    // The player has no row on this board, so one is built from the player state with score 0. Its
    // reward box appears only if some tier's range reaches kNotOnBoard.
    own.mutable_base()->set_userid(userId);
    own.mutable_base()->set_name(player != nullptr ? player->UserName() : std::string());
    own.mutable_base()->set_score(0);
    pinned->Init(kNotOnBoard, kNotOnBoard, own);
}

void UIInfiniteLevelMainPanel::DressFigure(platform::GameObject* figure, const std::string& otherData) {
    auto* tool = figure != nullptr ? figure->GetComponent<meta::makeup::looks::MakeUpTool>() : nullptr;
    // An empty look leaves the figure as it is.
    if (tool != nullptr && !otherData.empty()) {
        tool->SetAvatar(otherData);
    }
}

// Each of the five places shows either a name with a figure or its empty marker: with 3 rows,
// places 1 to 3 are filled and 4 and 5 show the marker.
void UIInfiniteLevelMainPanel::FillTopFive() {
    for (size_t i = 0; i < 5; ++i) {
        const bool shown = i < m_RankData.size();
        ui::SetActive(m_LeftName[i], shown);
        ui::SetActive(m_LeftFigure[i], shown);
        ui::SetActive(m_LeftEmpty[i], !shown);
        if (shown) {
            platform::ui::SetPlainName(m_LeftName[i], m_RankData[i].base().name());
            DressFigure(m_LeftFigure[i].Get(), m_RankData[i].otherdata());
        }
    }
}

// ===== the change notice, rules, opening =====

void UIInfiniteLevelChangePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Title = GetUIRef<platform::ui::Text>("Title");
    m_AvatarLoader = GetUIRef<ui::AvatarLoader>("AvatarLoader");
    m_Name = GetUIRef<platform::ui::Text>("Name");
    m_Desc = GetUIRef<platform::ui::Text>("Desc");
    m_Arrow = GetUIRef<platform::GameObject>("Arrow");
    // The callback is moved to a local before Close, so it can run afterwards without touching the
    // panel's members, and the member is reset so it cannot run twice. Closing the panel by other
    // means does not run it.
    BindButton("CloseButton", [this] {
        auto onClosed = std::move(m_OnClosed);
        m_OnClosed = {};
        Close();
        if (onClosed) {
            onClosed();
        }
    });
}

void UIInfiniteLevelChangePanel::OnOpen() {
    UIBase::OnOpen();
    const auto* change = std::any_cast<ui::level::InfiniteRankChange>(&Param());
    if (change == nullptr) {
        platform::log::Error("[InfiniteLevel] the change notice opened without its change");
        return;
    }
    // A larger number is a worse place: from 5 to 8 is a fall. An unchanged rank takes the title
    // and arrow of a rise.
    const bool fellBack = change->PrevRank < change->CurrentRank;
    ui::SetKey(m_Title, fellBack ? "UI_InfiniteLevelChangePanel_2" : "UI_InfiniteLevelChangePanel_1");
    if (ui::AvatarLoader* avatar = m_AvatarLoader.Get()) {
        avatar->Load(change->RankData);
    }
    platform::ui::SetPlainName(m_Name, change->RankData.base().name());
    if (platform::GameObject* arrow = m_Arrow.Get()) {
        if (auto* transform = arrow->GetComponent<platform::ui::Transform>()) {
            transform->SetLocalEulerAngles({0.0f, 0.0f, fellBack ? 0.0f : 180.0f});
        }
    }
    ui::SetText(m_Desc,
                       ui::Match3TextOf("UI_InfiniteLevelChange_Desc",
                                               HighlightedName(change->RankData.base().name()), change->CurrentRank));
}

void UIInfiniteLevelInfoPanel::InitUIRefs() {
    if (!m_IsInit) {
        m_IsInit = true;
        BindButton("CloseButton", [this] { Close(); });
    }
}

void UIInfiniteLevelOpeningPanel::InitUIRefs() {
    if (!m_IsInit) {
        m_IsInit = true;
        BindButton("CloseButton", [this] { Close(); });
        // The start panel is pushed over this one, which waits below it.
        BindButton("PlayButton", [] { ui::level::LevelServices::EnterStartPanel(); });
    }
}

// ===== renaming =====

void UIInfiniteLevelRenaming::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_InputText = GetUIRef<platform::ui::InputField>("InputText");
    BindButton("Confirm", [this] { OnConfirm(); });
    BindButton("Exit", [this] { Close(); });
}

void UIInfiniteLevelRenaming::OnOpen() {
    UIBase::OnOpen();
    player::PlayerData* player = ui::UIServices::Player();
    m_InputName = player != nullptr ? player->UserName() : std::string();
    if (platform::ui::InputField* field = m_InputText.Get()) {
        // Set before this opening's listener is added and without notifying, so the prefilled name
        // does not count as an edit.
        field->SetTextWithoutNotify(m_InputName);
        field->OnEndEdit().AddListener([this](const std::string& text) { m_InputName = text; });
    }
}

void UIInfiniteLevelRenaming::OnClose() {
    if (platform::ui::InputField* field = m_InputText.Get()) {
        // The listener captures this panel and OnOpen adds one each time, so they are removed on
        // closing; otherwise they would pile up over repeated openings.
        field->OnEndEdit().RemoveAllListeners();
    }
    UIBase::OnClose();
}

void UIInfiniteLevelRenaming::OnConfirm() {
    player::PlayerData* player = ui::UIServices::Player();
    if (platform::ui::InputField* field = m_InputText.Get()) {
        m_InputName = field->GetText(); // a field still being edited
    }
    // The one name rule: trimmed, filtered, at most 16 units; an empty name is refused and kept open.
    if (player == nullptr || !profile::widgets::SetPlayerName(*player, m_InputName)) {
        if (ui::UIManager* manager = Manager()) {
            manager->ShowTip(ui::Match3Text("Name_Is_Null"));
        }
        return;
    }
    Close();
}

} // namespace orvel::liveops::infinite_level
