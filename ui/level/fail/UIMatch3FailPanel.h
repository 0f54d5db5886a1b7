#pragma once
// The panel of a level out of moves, "UI_Match3FailPanel": continue with extra moves (and boosters) for
// diamonds or a rewarded video, or give up. The price ladder is chosen by how often the level was started
// (the rows whose `slide` is the largest one not above `ChallengeTimes`); each continue of the run takes the
// next entry, the last one repeating.
//
//   manager.Open<UIMatch3FailPanel>(UIMatch3FailPanel::OpenParam{.Add5StepsTimes = 0, .ChallengeTimes = 2});
//
// Giving up asks twice when running events would lose progress (UIMatch3ConfirmWidget), then pushes the
// start panel with the level's retry parameter. A level gift pack on offer (the main pack, else an add-steps
// pack) shows in its own panel under "giftPackRoot"; buying an add-steps pack continues the level. An empty ladder
// offers no continue: the buy button hides and only giving up remains (one log line). The level stays paused while the
// panel is open. Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "ui/framework/UIBase.h"
#include "ui/level/screen/LevelPanelParams.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class Match3BaseGiftPack;
class Match3BaseGiftPackPanel;
class UIMatch3ConfirmWidget;

class UIMatch3FailPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3FailPanel";
    static constexpr int32_t kContinueAdId = 2;
    static constexpr int32_t kVideoSteps = 3;

    using OpenParam = FailOpenParam;
    using ItemPackage = ::Orvel::Match3::Config::PBItemPackage;

    // The ladder for a start count: rows of the type whose `slide` is the largest one not above it.
    static std::vector<ItemPackage> ChooseLadder(const std::vector<ItemPackage>& rows, bool battle,
                                                 int32_t challengeTimes);
    // The ladder entry of the continue number; null for an empty ladder.
    static const ItemPackage* PackageAt(const std::vector<ItemPackage>& ladder, int32_t add5StepsTimes);
    // The package's boosters (ids 1 to 4, each repeated by its count, in item order).
    static std::vector<match3::EPropId> PackageProps(const ItemPackage& package);

    void OnOpen() override;
    void OnClose() override;
    void OnCloseButtonClick();
    void OnBuyButtonClick();
    void OnRewardVideoClick();

    const ItemPackage* CurrentPackage() const { return PackageAt(m_ItemPackages, m_Add5StepsTimes); }
    // The level gift pack on offer under "giftPackRoot" and its panel; null when none is offered.
    Match3BaseGiftPack* GiftPack() const { return giftPackConfig; }
    Match3BaseGiftPackPanel* GiftPackPanel() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void UpdateRewardVideoButton();
    // The video offer follows the ad manager's changes while the panel is open.
    void ListenForVideo();
    void StopListeningForVideo();
    // The video button takes no second tap while its video plays.
    void SetVideoPending(bool pending);
    void Continue(int32_t steps);
    // The level gift pack: the main pack, else an add-steps one, shown in its own panel under "giftPackRoot".
    void TryTriggerGiftPack();
    void ClearGiftPack();
    void ShowStepIcon(int32_t steps);
    // The pack was bought: an add-steps pack continues the level with the current package's moves.
    void OnBuySuccess();

    bool m_IsInit = false;
    bool m_Done = false;
    match3::ELevelType m_LevelType = match3::ELevelType::Main;
    int32_t m_Add5StepsTimes = 0;
    int32_t m_ChallengeTimes = 0;
    std::vector<ItemPackage> m_ItemPackages;
    uint64_t m_AdSubscription = 0;
    platform::ObjectRef<platform::GameObject> m_BuyButton;
    platform::ObjectRef<platform::ui::Text> m_BuyNumText;
    platform::ObjectRef<platform::GameObject> m_AddIcon;
    platform::ObjectRef<platform::GameObject> m_AddIcon2;
    platform::ObjectRef<platform::GameObject> m_Item2;
    platform::ObjectRef<platform::GameObject> m_Item3;
    platform::ObjectRef<platform::GameObject> m_ItemIcon2;
    platform::ObjectRef<platform::GameObject> m_ItemIcon3;
    platform::ObjectRef<UIMatch3ConfirmWidget> m_Confirm;
    platform::ObjectRef<platform::GameObject> m_Content;
    platform::ObjectRef<platform::ui::Text> m_AddStepText;
    platform::ObjectRef<platform::ui::Text> m_DescText;
    // The moves badge; in a battle level it shows "+{get_steps}" (its sprite list's sprite of that name, and
    // its figure "Plus").
    platform::ObjectRef<platform::GameObject> m_AddStepIcon;
    platform::ObjectRef<platform::GameObject> m_RewardVideoButton;
    platform::ObjectRef<platform::GameObject> m_GiftPackRoot;
    platform::ObjectRef<platform::GameObject> m_GiftPackObject;
    Match3BaseGiftPack* giftPackConfig = nullptr;
};

} // namespace orvel::ui::level
