#pragma once
// The lucky draw's screen ("UI/UI_LuckyDrawPanel"): a tab per machine with its single and ten draws, the
// free single draw on a timer, the classic machine's free ten-draw, three free classic draws per rewarded
// video, the rolling list of recent winners, the prize showcase by rarity, the draw's animation and the
// result layer with its draw-again buttons.
//
//   ui.Push("UI_LuckyDrawPanel");        // LuckyDrawController::OnOpenLuckyDraw, the access jump
//
// The controller sends every request and pays and grants a draw when its reply arrives; the panel only
// shows it: the machine glows for the rarest prize, then the prizes fly in (two rows of five for a
// ten-draw). While a draw is out or shown the panel's buttons do nothing; with no reply 6 seconds after the
// request the offline notice opens. The two info pages (`UILuckyDrawNormalInfo`, `UILuckyDrawExpensiveInfo`)
// only close. Main thread only.

#include "liveops/lucky_draw/LuckyDrawController.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBRanklist.pb.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animation;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::lucky_draw {

enum class LuckyDrawPanelMenu : int32_t { Cheap = 1, Expensive = 2 };

// The machine clip for the rarest prize of a draw (a lower rarity is rarer).
std::string_view MachineClip(LuckyDrawPanelMenu menu, int32_t rarity);
// "hh:mm:ss" of a countdown (the hours are not capped).
std::string CountdownText(int64_t seconds);

// One rarity group of the showcase.
class LotteryShowGroup : public ui::UIWidget {
public:
    void SetData(int32_t rarity);
    platform::GameObject* ContentRoot();
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> title;
    platform::ObjectRef<platform::GameObject> contentRoot;
};

// One prize of the showcase.
class LotteryShowWidget : public ui::UIWidget {
public:
    void SetData(int32_t id, int32_t count);
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> num;
    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::GameObject> obtained;
};

// One lucky player: the name as written (never read as rich text) and the prize won (its item id is the
// row's score).
class LuckyDrawCircleItem : public ui::UIWidget {
public:
    void Refresh(const ::pb::PackRankData& data);
    void Reset();
    const std::string& ShownName() const;
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> playerName;
    platform::ObjectRef<ui::SpriteLoader> icon;
};

class UILuckyDrawPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILuckyDrawPanel";
    static constexpr std::string_view kUIName = "UI_LuckyDrawPanel";
    static constexpr int32_t kAdRewardId = 5;
    static constexpr double kMachineSeconds = 4.3;
    static constexpr double kResultSeconds = 1.6;
    static constexpr double kLuckyRollSpeed = 100.0;

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    // ===== what the buttons do =====
    void OnDraw(LotteryButton button);
    void SelectMenu(LuckyDrawPanelMenu menu);
    void RefreshBtnsStatus();
    void HideResult();
    // True while a draw's result covers the machine.
    bool ResultShows() const;
    void RefreshInfos();
    void RefreshMenuView();
    // Each machine's wheel carries its prizes on its wedges, in the showcase's order.
    void ShowWedgePrizes();
    void UpdateAdRewardView();
    void UpdateActData();
    void TryGetLuckyStars();
    void ShowRewardsByMenu();
    void OnAdWatched();

    LuckyDrawPanelMenu Menu() const { return panelMenu; }
    bool CanDraw() const { return canDraw; }
    // The result cells on show, in reply order.
    const std::vector<platform::GameObject*>& ResultCells() const { return popRewardList; }
    const std::map<LuckyDrawPanelMenu, std::vector<::pb::PackRankData>>& Luckys() const { return luckys; }
    // The clip the machine of the open tab played last.
    const std::string& LastMachineClip() const { return m_lastClip; }

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static LuckyDrawController* Controller();
    int32_t LotteryType() const { return static_cast<int32_t>(panelMenu) - 1; }
    void OnDataReply(int32_t code);
    void OnDrawReply(const LuckyDrawOutcome& outcome, LotteryButton button);
    void PlayPanelAnima(const std::vector<schema::config::ItemCount>& prizes);
    platform::Routine PlayRewardAnima(LotteryButton button, std::vector<schema::config::ItemCount> prizes);
    platform::Routine NetLoadingWatchdog();
    void FillLuckyList(LuckyDrawPanelMenu menu);
    void ReportShown() const;
    static constexpr int kReportAfterFrames = 2;
    int m_reportFrames = 0;
    void RollLuckyList(double deltaTime);

    bool m_IsInit = false;
    LuckyDrawPanelMenu panelMenu = LuckyDrawPanelMenu::Cheap;
    bool canDraw = true;
    bool isnormalOnceFree = false;
    bool isRareOnceFree = false;
    double normalFreeTimer = 0.0;
    double rareFreeTimer = 0.0;
    double _lastUpdate = 0.0;
    // Armed when a result closes: the machine's draw buttons reappear under the finger.
    ui::PaidTapGuard m_paidTaps;
    std::map<LuckyDrawPanelMenu, std::vector<::pb::PackRankData>> luckys;
    std::vector<platform::GameObject*> popCacheRewardList;
    std::vector<platform::GameObject*> popRewardList;
    std::vector<platform::GameObject*> rarityItems;
    std::vector<platform::GameObject*> rewardItems;
    platform::RoutineHandle c;
    std::string m_lastClip;
    uint64_t m_adListener = 0;

    // Named objects of the layout.
    std::map<std::string, platform::ObjectRef<platform::GameObject>, std::less<>> m_objects;
    std::map<std::string, platform::ObjectRef<platform::ui::Text>, std::less<>> m_texts;
    platform::ObjectRef<platform::ui::Animation> cheapMachineAnima, expensiveMachineAnima;
    platform::ObjectRef<LotteryShowGroup> rewardRarityItem;
    platform::ObjectRef<LotteryShowWidget> rewardItem;

    platform::GameObject* Object(std::string_view name) const;
    void Show(std::string_view name, bool on) const;
    void Write(std::string_view name, std::string value) const;
};

// The two rules pages: they only close.
class UILuckyDrawInfo : public ui::UIBase {
public:
    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};
class UILuckyDrawNormalInfo final : public UILuckyDrawInfo {
public:
    static constexpr std::string_view kClassName = "UILuckyDrawNormalInfo";
};
class UILuckyDrawExpensiveInfo final : public UILuckyDrawInfo {
public:
    static constexpr std::string_view kClassName = "UILuckyDrawExpensiveInfo";
};

} // namespace orvel::liveops::lucky_draw
