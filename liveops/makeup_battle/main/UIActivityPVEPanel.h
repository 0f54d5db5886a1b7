#pragma once
// The weekly PVE make-up battle's home screen ("UI/UI_ActivityPVEPanel"): the player's name, rank and crowns
// with the reward of that rank, the rank list with the player's own card pinned while the own row is out of
// view, the crown milestones on a slider, and the match, shop, rules, renaming and rank-reward buttons.
//
//   ui.Push("UI_ActivityPVEPanel");        // the battle's entry, the rules page, the result screen
//
// Opening asks the server for the rank list and shows the screen once the request ended either way (a
// refused or failed request keeps the list held before). Crowns won since the last visit fly in: the score
// shown last survives the screen for the run of the game. A match first shows the rank change screen when
// the rank moved since it was last shown, then draws an opponent (or takes the cached one) and pushes the
// match screen. Other players' names are shown as written; avatars come from the avatar cache. Main
// thread only.

#include "liveops/makeup_battle/main/PveMainRules.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include "PBKxPve.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class RawImage;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::liveops::makeup_battle {

class PVERewardItem;

// What the shop opens with: the goods of `shopid`, and a suit to bring into view (0: none). A shop that reads
// no parameter lists the shop of the battle's configuration, the same one.
struct PveShopOpenRequest {
    int32_t shopid = 0;
    int32_t suitID = 0;
};

class UIActivityPVEPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityPVEPanel";
    static constexpr std::string_view kUIName = "UI_ActivityPVEPanel";
    static constexpr std::string_view kMatchPanel = "UI_ActivityPVEMatchPanel";
    static constexpr std::string_view kShopPanel = "UI_PVEShopPanel";
    static constexpr std::string_view kRulePanel = "UI_Pve_Rule";
    static constexpr std::string_view kRenamePanel = "UI_InfiniteLevel_Renaming";
    static constexpr std::string_view kRankUpPanel = "UI_ActivityPVERankUpPanel";

    static void RegisterType();
    // The crown score shown last; 0 at the start of each run of the game.
    // `_lastCrownCount`, kept in the current platform::Context.
    static int32_t LastCrownCount();
    static void SetLastCrownCount(int32_t count);

    void OnOpen() override;
    void Update() override;

    void OncloseBtnClick();
    void OnmatchBtnClick();
    void OnshopBtnClick();
    void OnruleBtnClick();
    void OnreNameBtnClick();
    void OnMyMakeUpMoneyClick();

    bool IsInit() const { return isInit; }
    bool IsMatching() const { return m_Matching; }
    PinnedCard Pinned() const { return m_Pinned; }
    PvpScrollView* RankList() const { return rankItemPvpScrollView.Get(); }
    const std::vector<PVERewardItem*>& Milestones() const { return m_Milestones; }
    const std::string& OpponentName() const { return opponentName; }

    // Where the pinned card stands over the list (set in the asset).
    float pinnedX = 0.0f;
    float pinnedTopY = 0.0f;
    float pinnedBottomY = 0.0f;

protected:
    void InitUIRefs() override;

private:
    platform::Routine ReqPveData();
    platform::Routine MatchRoutine();
    platform::Routine OpenRankChangeIfNeed();
    platform::Routine CrownFlight(int32_t from, int32_t end);
    void ReqOpponentData();
    void InitRewardItems();
    void InitRankItems();
    void PlayNumberAnimation();
    void UpdatePinnedCard();
    void PushMatch(PveMatchOpenParam param);
    void SetMatchClickable(bool clickable);
    int32_t Crowns() const;
    int32_t Rank() const;

    bool m_IsInit = false;
    bool isInit = false;
    bool m_Matching = false;
    PinnedCard m_Pinned = PinnedCard::Hidden;
    std::optional<::Orvel::Match3::Config::PveDataConfig> dataConfig;
    std::vector<int32_t> selfmakeUpDatas;
    // Renderer names of the look pictures (empty: none drawn).
    std::string selfTexture;
    std::string opponentTexture;
    std::string opponentName;
    std::vector<PVERewardItem*> m_Milestones;

    platform::ObjectRef<PvpScrollView> rankItemPvpScrollView;
    platform::ObjectRef<platform::ui::Text> selfRank, selfName, selfScore, selfRewardText, RewardSelfScore;
    platform::ObjectRef<ui::SpriteLoader> selfRewardIcon;
    platform::ObjectRef<platform::ui::Button> matchBtn;
    platform::ObjectRef<PVERewardItem> rewardItem;
    platform::ObjectRef<platform::GameObject> rewardRoot, Offline, Leaderboard, CrownEffect, CrownTarget,
        MyMakeUpMoney, OwnRankData;
    platform::ObjectRef<platform::ui::Slider> rewardslider;
    platform::ObjectRef<ui::AvatarLoader> selfavatar;
};

} // namespace orvel::liveops::makeup_battle
