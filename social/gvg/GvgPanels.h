#pragma once
// The guild-versus-guild screens: the event page ("UI_ActivityGVGPanel": guild ranking and member ranking
// tabs, countdown or finished mark, the settlement pop-up with claim and continue), its rows (GVGRankItem:
// a guild with badge, name, score and the chest of its place, or a member with head, name and event score,
// or the no-contribution separator), the introduction page ("UI_GVG_Info"), the description page
// ("UI_GVGInfoPanel") and the rules page ("UI_GVG_Rule").
//
//   panels.Push("UI_ActivityGVGPanel");       // a guild member: the page asks the state, then shows a view
//   panels.Open("UI_GVG_Info");               // everyone else, and the opening of an edition
//
// The page fetches each ranking once per instance and reuses its pooled rows for both tabs. The process-wide
// own entries (SelfEntries) are kept once set. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBGuild.pb.h"
#include "PBKxGuild.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Texture;
}

namespace orvel::social::gvg {

namespace cfg = ::Orvel::Match3::Config;

class GVGController;

// The live controller, or null.
GVGController* LiveGvg();

class GVGRankItem final : public ui::UIWidget {
public:
    using ShowRewardFn = std::function<void(GVGRankItem&)>;
    enum class Kind { None = 0, Guild = 1, Member = 2, Separator = 3 };

    static void RegisterType();

    void SetData(const ::pb::PackRankData& rankData, int32_t index, ShowRewardFn showReward);
    void SetMemberData(const ::pb::GuildMember& member, int32_t index, ShowRewardFn showReward);
    void SetNoContribute();
    // -1: the score of the row's guild data.
    void RefreshRewardStatus(int32_t score);
    void OnGetReward();
    void DisplayTooltip();
    void OnClick();

    // --- what the page and tests read ---
    Kind Shown() const { return m_kind; }
    int32_t Place() const { return m_place; }
    const ::pb::PackRankData& data() const { return m_data; }
    const ::pb::GuildMember& memberdata() const { return m_memberData; }
    const cfg::PBKxGVGRewardItem* RewardItemConfig() const { return m_reward ? &*m_reward : nullptr; }
    // Guild detail requests this row sent.
    int32_t DetailRequests() const { return m_detailRequests; }

protected:
    void InitUIRefs() override;

private:
    void ShowPlace(int32_t index);
    void ShowChests(const cfg::PBKxGVGRewardItem* row, int32_t score, bool own);

    ::pb::PackRankData m_data;
    ::pb::GuildMember m_memberData;
    int32_t m_guildId = 0;
    std::string m_userId;
    std::optional<cfg::PBKxGVGRewardItem> m_reward;
    ShowRewardFn m_showReward;
    Kind m_kind = Kind::None;
    int32_t m_place = 0;
    int32_t m_detailRequests = 0;
    bool m_isInit = false;
};

class UIActivityGVGPanel final : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityGVGPanel";
    static constexpr std::string_view kUIName = "UI_ActivityGVGPanel";

    // The process-wide own entries: written only while still empty, kept for the run.
    struct SelfEntries {
        std::optional<::pb::PackRankData> selfPackRankData;
        int32_t selfRankIndex = 0;
        std::optional<::pb::GuildMember> selfMemberRankData;
        int32_t selfMemberRankIndex = 0;
    };
    static SelfEntries& Self();

    static void RegisterType();
    void OnOpen() override;
    void OnOpenCompleted() override;

    void ReqActivityState();
    void ShowRunning();
    void ShowSettlement();
    void OnrankButtonClick();
    void OnmemberButtonClick();
    void InitGuildRankItems();
    void InitGuildMembersItems(std::function<void()> callback);
    void refreshGuildRank();
    void refreshGuildMemberList();
    void OnClickClaim();
    void OnClickContinue();
    void OnruleBtnClick();
    void OncloseBtnClick();

    // --- what tests read ---
    bool canGetReward() const { return m_canGetReward; }
    int32_t SetNoContributeFlag() const { return m_noContributeFlag; }
    // The pooled rows that are shown, in pool order.
    std::vector<const GVGRankItem*> ShownRows() const;
    bool Opened() const { return m_opened; }

protected:
    void InitUIRefs() override;

private:
    GVGRankItem* PoolRow(size_t position);
    void HidePool();
    void PostEnd();

    std::map<int32_t, GVGRankItem*> m_rankItems;
    std::vector<GVGRankItem*> m_pool;
    std::optional<std::vector<::pb::PackRankData>> m_rankList;
    std::optional<std::vector<::pb::GuildMember>> m_memberList;
    bool m_canGetReward = false;
    int32_t m_noContributeFlag = -1;
    // The members' tab is the one shown (a late reply of the other tab's list only stores it).
    bool m_membersShown = false;
    bool m_opened = false;
    bool m_claiming = false;
    bool m_isInit = false;
};

class UIGVGInfo final : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGVGInfo";
    static constexpr std::string_view kUIName = "UI_GVG_Info";
    static void RegisterType();
    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnPlayBtnClick();
    void OnCloseBtnClick();
    void TryEnterGuild();

protected:
    void InitUIRefs() override;

private:
    bool m_isInit = false;
};

class UIGVGDescPanel final : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGVGDescPanel";
    static constexpr std::string_view kUIName = "UI_GVGInfoPanel";
    static void RegisterType();
    void OnOpenCompleted() override;

protected:
    void InitUIRefs() override;

private:
    bool m_isInit = false;
};

class UIGVGRule final : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGVGRule";
    static constexpr std::string_view kUIName = "UI_GVG_Rule";
    static void RegisterType();
    void OncloseBtnClick();

protected:
    void InitUIRefs() override;

private:
    bool m_isInit = false;
};

void RegisterGvgTypes();

} // namespace orvel::social::gvg
