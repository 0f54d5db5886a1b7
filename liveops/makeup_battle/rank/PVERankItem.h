#pragma once
// One row of the battles' rank lists (a PvpScrollView cell): place, name, crowns, avatar, the podium marks
// of places 1 to 3, the highlight of the player's own row and the reward of the row's place with its tip.
// The running battle decides whose place and table count: the weekly PVE battle first, then the ranked
// battle, else no place and no reward.
//
//   row->UpdateContent({.RankData = entry, .Index = 4}, list->GetContext());
//
// Names are shown as written (rich text off). Avatars come from the avatar cache through the row's
// AvatarLoader; a row's user id is only a cache key. Rebinding a row ends the earlier entry's avatar
// subscription and clears the picture until the new one arrives. Main thread only.

#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "liveops/makeup_battle/rank/PveRankRules.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class RawImage;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui
namespace orvel::profile::widgets {
class UIUserCardBtnTrigger;
}

namespace orvel::liveops::makeup_battle {

// The player's place in the running battle's list (0: no battle runs, or unranked); with a `rankId` of 27,
// in the ranked battle's list whatever runs.
int32_t OwnBattleRank(int32_t rankId = 0);
// The reward item of a place in the running battle's table (or the ranked battle's with `rankId` 27); 0 when
// none covers it or no battle runs.
int32_t BattleRankReward(int32_t rank, int32_t rankId = 0);

class PVERankItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "PVERankItem";
    static constexpr float kAvatarFadeSeconds = 0.3f;

    static void RegisterType();

    void UpdateContent(const RankItemData& data, PvpScrollView::Context& context);
    void SetData(const RankItemData& data, PvpScrollView::Context* context);
    void OnClickMakeUpMoney();
    // The tip the reward button shows now.
    RankTip Tip() const { return RankRowTip(_index, OwnBattleRank(m_RankId)); }

    int32_t Index() const { return _index; }
    int32_t Reward() const { return m_Reward; }
    bool IsOwnRow() const { return m_Own; }

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    bool m_IsInit = false;
    bool m_WaitingForAvatar = false;
    bool m_Own = false;
    int32_t _index = 0;
    int32_t m_Reward = 0;
    int32_t m_RankId = 0;
    platform::ObjectRef<platform::ui::Text> rankNum, playerName, rankScore;
    platform::ObjectRef<platform::ui::RawImage> avatarImage;
    platform::ObjectRef<ui::AvatarLoader> avatar;
    platform::ObjectRef<profile::widgets::UIUserCardBtnTrigger> cardBtnTrigger;
    platform::ObjectRef<platform::GameObject> gradient, crownTransform, first, firstBG, second, third;
    platform::ObjectRef<ui::SpriteLoader> rankRewardIcon;
    platform::ObjectRef<platform::GameObject> MakeUpMoneyBtn;
};

} // namespace orvel::liveops::makeup_battle
