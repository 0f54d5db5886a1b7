#pragma once
// One row of the ladder's rank list: its place (the row's position, not the server's rank), the player's
// name, head (with its ranked-challenge frame and the last-level flag), points, and the reward icon of the
// bracket that pays the place, whose button shows the bracket's items in a tip. The panel copies the row
// template for every entry of the group; the template itself, filled with the player's entry, is the own
// row pinned under the list.
//
//   row->SetData(entry, rewardList, 7, &panel);       // place 7 of the group
//   row->FadeIn();
//
// Names are shown as written (rich text off). A head is fetched through the avatar cache by the row's
// AvatarLoader; the user id is only a cache key, and the head's card button opens that player's card.
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"
#include "PBLeaderBoard.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class CanvasGroup;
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

namespace orvel::social::rank {

namespace cfg = ::Orvel::Match3::Config;

class UIPlayerRankPanel;

class PlayerRankItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "PlayerRankItem";
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kAvatarFadeSeconds = 0.3f;
    // The reward tip: at most 8 items a line, placed 267 x 110 from the row's tip anchor.
    static constexpr int kTipWidthLimit = 8;
    static constexpr int kTipOffsetW = 267;
    static constexpr int kTipOffsetH = 110;
    static constexpr int kTipConstraintCount = 8;

    static void RegisterType();

    void SetData(const ::pb::PackRankData& rankData,
                 const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList, int32_t index,
                 UIPlayerRankPanel* rankPanel);
    // The first bracket that pays place `index` becomes the row's reward; `lastRank` its last place.
    void InitPlayerRankRewardConfig(const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList,
                                    int32_t index);
    // Alpha 0, then to 1 over 0.2 s.
    void FadeIn();
    // The settlement's highlight of the player's row.
    void PlayFX();
    // The reward button: the bracket's items in a tip titled by where the row stands from the player's.
    void OnGetReward();
    // The tip's title as OnGetReward shows it.
    std::string RewardTipTitle() const;

    const std::string& userID() const { return m_userID; }
    int32_t index() const { return m_index; }
    bool isself() const { return m_isself; }
    const cfg::PBEVPLaerderboardRewardItem* itemConfig() const { return m_itemConfig; }
    int32_t lastRank() const { return m_lastRank; }

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    bool m_IsInit = false;
    bool m_WaitingForAvatar = false;
    std::string m_userID;
    int32_t m_index = 0;
    bool m_isself = false;
    const cfg::PBEVPLaerderboardRewardItem* m_itemConfig = nullptr;
    int32_t m_lastRank = 0;
    platform::ObjectRef<UIPlayerRankPanel> m_rankpanel;

    platform::ObjectRef<platform::ui::Text> rank, playerName, score;
    platform::ObjectRef<platform::GameObject> rewardBtn, detailRoot, selfBg, selfFx, endLevel, avatarFrame;
    platform::ObjectRef<platform::ui::RawImage> avatarImage;
    platform::ObjectRef<ui::AvatarLoader> avatar;
    platform::ObjectRef<ui::SpriteLoader> rewardIcon;
    platform::ObjectRef<profile::widgets::UIUserCardBtnTrigger> cardBtnTrigger;
    platform::ObjectRef<platform::ui::CanvasGroup> m_canvasGroup;
};

} // namespace orvel::social::rank
