#pragma once
// The ladder's rank panel "UI_PlayerRankPanel": the player's group with its places, points and reward
// brackets, the promotion and relegation lines, the champion's figure, the division badge and the player's
// rank. Two uses share it:
// - the running view (opened without `handleResult`): it asks the server for the activity's state and the
//   group's list, then shows them;
// - the settlement (`handleResult`): it shows the list the controller holds, scrolls to the player's row,
//   highlights it and offers the claim (or continue) pop-up, which takes the period's reward from the server,
//   grants it, shows it and goes on to the result panel.
//
//   manager.Push("UI_PlayerRankPanel");                                               // the running view
//   manager.Push("UI_PlayerRankPanel", PlayerRankPanelParam{.handleResult = true, .type = 0});
//
// Offline (or with no ladder running) and with no list held, the running view shows a sample group built
// from the name tables, marked as such in the log. One reward claim is in flight at a time, and a claim
// that succeeded is never sent again from the same panel; the reward's items go into the same save as the
// server's record of the taken reward. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "social/rank/PlayerRankController.h"
#include "social/rank/panel/RankPanelRules.h"
#include "ui/framework/UIBase.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::social::rank {

class PlayerRankItem;

class UIPlayerRankPanel : public ui::UIBase {
public:
    using OpenParam = PlayerRankPanelParam;
    static constexpr std::string_view kClassName = "UIPlayerRankPanel";
    static constexpr std::string_view kUIName = "UI_PlayerRankPanel";
    static constexpr std::string_view kBadgeFolder = "PlayerRank/";
    static constexpr float kChampionFadeSeconds = 0.4f;
    static constexpr float kChampionScale = 0.24f;
    static constexpr double kSettlementStartSeconds = 0.5;
    static constexpr double kSettlementPopupSeconds = 1.0;
    // The size of the sample group.
    static constexpr int32_t kSampleSize = 30;

    static void RegisterType();

    void OnOpen() override;
    void OnCloseCompleted() override;

    // ---- loading ----
    void ReqPlayerRankData();
    void FinishCallBack(const ::pb::GetActivityStateReply& reply);

    // ---- the running view ----
    void ShowRunning();
    void CreateRankList();
    void InitRankItems() { CreateRankList(); }
    // The player's rank: the list's own rank when the server gave one, else her 1-based row (written back
    // into the list), else 0.
    int32_t GetPlayerRank();
    void InitChampionMakeUp();

    // ---- the settlement ----
    void HandleRankResult();
    void ShowRankResult();
    void OnClickClaim() { HandleRankResult(); }
    void OnClickContinue() { HandleRankResult(); }

    // ---- what it shows ----
    int32_t selfIndex() const { return m_selfIndex; }
    int32_t upIndex() const { return m_upIndex; }
    int32_t downIndex() const { return m_downIndex; }
    const std::vector<PlayerRankItem*>& Rows() const { return m_rows; }
    PlayerRankItem* selfItem() const { return m_selfItem.Get(); }
    const std::optional<OpenParam>& openParam() const { return m_openParam; }
    // The list shown is the offline sample.
    bool ShowsSample() const { return m_sample.has_value(); }
    // How far the settlement moved the list's upper edge.
    float SettlementOffset() const { return m_settlementOffset; }
    bool ClaimInFlight() const { return m_claiming; }

protected:
    void InitUIRefs() override;

private:
    static PlayerRankController* Controller();
    // The list the panel shows: the controller's, else the sample; null for none.
    const ::pb::GetUserRankDataReply* ShownList() const;
    ::pb::GetUserRankDataReply* ShownList();
    void ShowLoading(bool show);
    void ShowSampleIfNoList(std::string_view why);
    void ClearRows();
    // The division row and reward brackets of a division (the first division for one the table lacks).
    void LookUpDivision(int32_t division);
    platform::Routine SetAvatar();
    platform::Routine PlaySettlementAnimation();
    // Shows what the controller granted for the taken reward, then leads on.
    void OnRewardTaken(std::vector<std::pair<int32_t, int32_t>> granted);
    void PlayerResultOpen();
    // Opens a panel over this one: through the ladder's services when they open panels, else the manager.
    void OpenOver(std::string_view uiName, std::any param);
    // ShowRankResult, then the panel closes.
    void Continue();
    void SetActive(platform::GameObject* object, bool active);
    // Window-test lines: where the buttons of the view just shown are.
    void LogShown();

    bool m_IsInit = false;
    bool m_claiming = false;
    bool m_claimed = false;
    std::optional<OpenParam> m_openParam;
    const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList = nullptr;
    const cfg::PBEVPLaerderboardDivisionItem* divisionConfig = nullptr;
    std::vector<const cfg::PBEVPLaerderboardRewardItem*> m_ownRewardList;
    int32_t m_upIndex = 0;
    int32_t m_downIndex = 0;
    int32_t m_selfIndex = 0;
    float m_settlementOffset = 0.0f;
    double m_openTime = 0.0;
    std::optional<::pb::GetUserRankDataReply> m_sample;
    std::optional<::pb::PackRankData> championData;
    std::vector<PlayerRankItem*> m_rows;
    platform::ObjectRef<PlayerRankItem> m_selfItem;
    platform::ObjectRef<PlayerRankItem> rankItem;
    platform::ObjectRef<meta::makeup::looks::MakeUpTool> m_makeUpTool;
    platform::assets::InstantiateHandle m_makeUpHandle;
    bool m_makeUpLoading = false;

    platform::ObjectRef<ui::SpriteLoader> rankLv;
    platform::ObjectRef<platform::ui::Text> championName, Ranking;
    platform::ObjectRef<platform::GameObject> curUp, curDown, curTips, rankRoot, timerRoot, finishRoot, championRoot,
        TrophyRoot, InfoPanel, CompletePopup, claimButton, continueButton, NetworkLoading, closeBtn, infoBtn,
        continueBtn, rankScoreWidget;
    platform::ObjectRef<platform::ui::CanvasGroup> avatarRoot;
    platform::ObjectRef<platform::ui::RectTransform> scrollView;
};

} // namespace orvel::social::rank
