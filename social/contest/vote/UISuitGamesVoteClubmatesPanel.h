#pragma once
// The contest's guild-mate vote: the vote reward block on top and a row per guild mate's entry (avatar,
// name, vote button). The player gives each guild mate at most one vote a season; a row with the player's
// vote shows the mate's count. Votes cost the same tickets and count toward the same vote reward as the pair
// vote, whose reward is granted here with its fly animation.
//
//   ui.Push("UI_SuitGamesVoteClubmatesPanel", UISuitGamesVoteClubmatesPanel::OpenParam{.datas = partners});
//
// Rows are cells of a recycled list (`SuitGamesScrollView`): a row keeps its data while it is in sight and
// follows the avatar of the entry it shows only. Registered in prefabs as "UISuitGamesVoteClubmatesPanel",
// "SuitGamesScrollView" and "SuitGamesVoteClubmatesItem". Main thread only.

#include "social/contest/SuitGamesRankData.h"
#include "social/contest/vote/VoteRewardBlock.h"
#include "ui/framework/UIBase.h"

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include "PBCommon.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class RawImage;
class RecycledListView;
class Text;
} // namespace orvel::platform::ui
namespace orvel::profile::widgets {
class UIUserCardBtnTrigger;
}

namespace orvel::social::contest {

struct UISuitGamesVoteClubmatesItemData {
    // Position in the list, from 1.
    int32_t Index = 0;
    pb::PackRankData RankData;
    bool isPraised = false;
    // After a successful vote from the row: the panel redraws its vote reward block.
    std::function<void()> praiseCallback;
};

class SuitGamesVoteClubmatesItem : public platform::Component {
public:
    static constexpr std::string_view kClassName = "SuitGamesVoteClubmatesItem";
    static constexpr float kVoteEffectSeconds = 1.5f;
    static constexpr float kAvatarFadeSeconds = 0.3f;
    static constexpr int32_t kPraiseType = 1;
    static void RegisterType();

    void UpdateContent(std::shared_ptr<UISuitGamesVoteClubmatesItemData> data) { SetData(std::move(data)); }
    void SetData(std::shared_ptr<UISuitGamesVoteClubmatesItemData> data);
    void UpdatePraiseStatus();
    void OnNoPraiseClick();
    void OnPraisedClick();
    platform::Routine PlayVoteAnima();

    const std::shared_ptr<UISuitGamesVoteClubmatesItemData>& itemData() const { return m_itemData; }
    int32_t index = 0;

    // --- authored on the row ---
    platform::ObjectRef<platform::ui::Text> playerName, rankScore;
    platform::ObjectRef<platform::ui::RawImage> avatarImage;
    platform::ObjectRef<profile::widgets::UIUserCardBtnTrigger> cardBtnTrigger;
    platform::ObjectRef<platform::GameObject> praiseObj, aninmation;
    platform::ObjectRef<platform::ui::Button> noPraiseBtn, praiseBtn;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FollowAvatar();
    void StopFollowingAvatar();

    std::shared_ptr<UISuitGamesVoteClubmatesItemData> m_itemData;
    // The user id whose avatar the row follows, and its subscription.
    std::string _rankData;
    uint64_t m_avatarSubscription = 0;
};

// The guild-mate rows over the recycled list: it hands each cell its row data as the list scrolls.
class SuitGamesScrollView : public platform::Component {
public:
    static constexpr std::string_view kClassName = "SuitGamesScrollView";
    static void RegisterType();

    void UpdateData(std::vector<std::shared_ptr<UISuitGamesVoteClubmatesItemData>> rows);
    const std::vector<std::shared_ptr<UISuitGamesVoteClubmatesItemData>>& Rows() const { return m_rows; }
    // The row shown for a data index, when it is in sight.
    SuitGamesVoteClubmatesItem* RowAt(int index) const;

    platform::ObjectRef<platform::ui::RecycledListView> scroller;
    platform::ObjectRef<platform::GameObject> cellPrefab;

private:
    void Bind();

    std::vector<std::shared_ptr<UISuitGamesVoteClubmatesItemData>> m_rows;
    bool m_bound = false;
};

class UISuitGamesVoteClubmatesPanel : public ui::UIBase {
public:
    // The lookup reply's Partners (shared with the main panel that opens it).
    using OpenParam = SuitGamesVoteOpenParam;
    static constexpr std::string_view kClassName = "UISuitGamesVoteClubmatesPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesVoteClubmatesPanel";
    static void RegisterType();

    void RefreshUIS();
    void RefreshGuildPlayers();
    void RefreshClaimTimes() { block.RefreshClaimTimes(); }
    std::string GetRecoverDownTime() const { return block.GetRecoverDownTime(); }
    void OnclaimBtnClick() { block.OnclaimBtnClick(); }
    void OnrewardBtnClick() { block.OnrewardBtnClick(); }
    void OninfoBtnClick();
    void OncloseBtnClick();

    OpenParam op;
    VoteRewardBlock block;

protected:
    void OnOpen() override;
    void Update() override;

private:
    // Opened without a list (by name, from the debug entries): the guild mates are asked for as the main
    // panel does.
    void LookUpMates();
};

} // namespace orvel::social::contest
