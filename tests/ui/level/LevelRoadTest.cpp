// The main road through the real prefabs, engine and board: the start panel's lives gate, boosters chosen
// on it and taken by the level, and the quit road from the level screen's settings menu back to the start
// panel with the goals of the run.

#include "LevelScreenTest.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/Log.h"
#include "player/ItemEnums.h"
#include "sdk/core/SDK.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <gtest/gtest.h>

namespace orvel::ui::level::test {
namespace {

class LevelRoadTest : public LevelScreenTest {
protected:
    LevelRoadTest() { RegisterLevelPanelTypes(); }

    void Tap(std::string_view path, int frames = 30) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(path))) << path;
        m_engine.RunFrames(frames);
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) {
                return true;
            }
            m_engine.RunFrame();
        }
        return done();
    }
    UIMatch3StartPanel* StartPanel() const { return m_manager->Get<UIMatch3StartPanel>(); }
};

TEST_F(LevelRoadTest, BoostersChosenOnTheStartPanelAreTakenByTheLevel) {
    m_player->SetLevel(12);
    m_player->SetLife(9);
    UIMatch3StartPanel::Enter();
    m_engine.RunFrames(30);
    EXPECT_EQ(StartPanel(), nullptr) << "9 lives: the lives purchase instead";
    m_player->SetLife(10);
    m_player->SetProp(3, 2);
    m_player->SetProp(1, 1);
    UIMatch3StartPanel::Enter();
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    m_engine.RunFrames(30);
    Tap("UI_Match3StartPanel/Root/Boosters/BombProp");
    Tap("UI_Match3StartPanel/Root/Boosters/HRocketProp");
    Tap("UI_Match3StartPanel/Root/StartButton");
    ASSERT_TRUE(RunUntil(
        [this] { return Screen() != nullptr && Screen()->IsLoaded() && View() != nullptr && View()->IsStart(); }));
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3StartPanel>());
    EXPECT_EQ(m_player->GetProp(3), 1);
    EXPECT_EQ(m_player->GetProp(1), 0);
}

TEST_F(LevelRoadTest, QuittingFromTheSettingsMenuGoesBackToTheRetryPanel) {
    platform::log::Capture capture;
    m_player->SetLevel(4);
    ASSERT_TRUE(EnterAndStart());
    auto* setting = Child("SettingWidget")->GetComponent<UISettingWidget>();
    ASSERT_NE(setting, nullptr);
    Tap("UI_Match3/SettingWidget/SettingButton");
    ASSERT_TRUE(setting->IsOn()) << "the gear opens the menu";
    Tap("UI_Match3/SettingWidget/Menu/BackButton");
    EXPECT_FALSE(setting->IsOn()) << "leaving closes the menu";
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3QuitPanel>(); }));
    EXPECT_TRUE(Screen()->IsPause);
    m_engine.RunFrames(30);
    const auto goals = Screen()->GoalChipIds();
    const int32_t lives = m_player->Life();
    Tap("UI_Match3QuitPanel/Root/QuitButton");
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_TRUE(StartPanel()->IsRetryPanel());
    EXPECT_TRUE(capture.Contains("[UIMatch3QuitPanel] quit"));
    for (size_t i = 0; i < goals.size(); ++i) {
        EXPECT_TRUE(
            StartPanel()->GetGameObject()->Find("Root/Goals/Layout/Slot" + std::to_string(i + 1))->IsActiveSelf());
    }
    EXPECT_EQ(m_player->Life(), lives) << "quitting takes no life";
}

TEST_F(LevelRoadTest, AWonLevelGrantsAdvancesAndTapsOnToTheNextStartPanel) {
    m_player->SetLevel(4);
    m_player->SetLife(20);
    ASSERT_TRUE(EnterAndStart());
    const int32_t diamonds = m_player->Diamond();
    match3::MatchSuccessParam success;
    success.Diamond = 10;
    success.Star = 1;
    success.LevelType = match3::ELevelType::Main;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::GameSuccess;
    action.Param = &success;
    m_player->ClearNeedUpload();
    Screen()->Execute(action);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIWelldonePanel>(); }, 900));
    auto* won = m_manager->Get<UIWelldonePanel>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->Param().Diamond, 10);
    EXPECT_EQ(won->Param().Star, 1);
    EXPECT_EQ(won->Param().LevelType, match3::ELevelType::Main);
    EXPECT_EQ(m_player->Level(), 5) << "the level advanced";
    EXPECT_GE(m_player->Diamond(), diamonds + 10);
    EXPECT_TRUE(m_player->NeedUpload());
    m_engine.RunFrames(60);
    Tap("UI_WelldonePanel/Dim", 60);
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_FALSE(m_manager->IsLoaded<UIWelldonePanel>());
    EXPECT_FALSE(StartPanel()->IsRetryPanel());
    EXPECT_EQ(StartPanel()->GoalsLevel(), 5);
}

TEST_F(LevelRoadTest, ALostLevelTakesLivesSellsAContinueAndGivesUpToTheRetryPanel) {
    m_player->SetLevel(4);
    m_player->SetLife(20);
    m_player->AddItem(11, 1000, player::EItemReason::Mail);
    ASSERT_TRUE(EnterAndStart());
    const auto fail = [this](int32_t continues) {
        match3::MatchFailParam param;
        param.Add5StepsTimes = continues;
        param.LevelType = match3::ELevelType::Main;
        match3::MatchActionParam action;
        action.MatchActionType = match3::EMatchActionType::GameFail;
        action.Param = &param;
        Screen()->Execute(action);
    };
    fail(0);
    EXPECT_EQ(m_player->Life(), 10) << "a failed level costs its lives";
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    EXPECT_TRUE(Screen()->IsPause);
    const int32_t diamonds = m_player->Diamond();
    const int32_t moves = Screen()->leftStep();
    Tap("UI_Match3FailPanel/Root/BuyButton");
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    EXPECT_LT(m_player->Diamond(), diamonds) << "the continue was paid";
    EXPECT_FALSE(Screen()->IsPause);
    EXPECT_GT(Screen()->leftStep(), moves) << "the moves were added";

    fail(1);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    Tap("UI_Match3FailPanel/Root/CloseButton");
    ASSERT_TRUE(RunUntil([this] { return StartPanel() != nullptr; }));
    EXPECT_TRUE(StartPanel()->IsRetryPanel());
    EXPECT_EQ(m_player->Life(), 0) << "giving up takes nothing more than the failure took";
}

TEST_F(LevelRoadTest, ALostLevelOffersAGiftPackWhosePurchaseOnTheStoreContinuesTheLevel) {
    // The store stand-in behind the SDK bridge's purchase hook: a confirmed order, granted by the player
    // state's purchase road.
    std::vector<int32_t> bought;
    sdk::SDK::SetPurchaseFlow([this, &bought](int32_t payId, float, std::string, sdk::EPaymentSource) {
        bought.push_back(payId);
        for (const auto& pay : m_configs->Get<::Orvel::Match3::Config::PBKxPays>()->pays()) {
            if (pay.id() == payId) {
                const ::Orvel::Match3::Config::PBKxPay* pays[] = {&pay};
                m_player->PurchaseCompleted(player::ESDKType::Google, pays, "GPA.1");
            }
        }
        return platform::Task<sdk::SDK::PurchaseResult>::FromResult({.success = true});
    });
    m_player->SetLevel(12);
    m_player->SetLife(20);
    // The content's pop-once home pack was handed out already: the fail panel's own packs come next.
    m_player->Data()->mutable_match3giftpackdata()->add_popgiftpacks(1);
    ASSERT_TRUE(EnterAndStart());
    match3::MatchFailParam param;
    param.LevelType = match3::ELevelType::Main;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::GameFail;
    action.Param = &param;
    Screen()->Execute(action);
    ASSERT_TRUE(RunUntil([this] { return m_manager->IsLoaded<UIMatch3FailPanel>(); }, 900));
    m_engine.RunFrames(30);
    EXPECT_EQ(m_player->Data()->match3giftpackdata().playerfailednum(), 1) << "the lost level counts";
    auto* fail = m_manager->Get<UIMatch3FailPanel>();
    ASSERT_NE(fail->GiftPack(), nullptr) << "a lost level offers the pack";
    ASSERT_TRUE(fail->GiftPack()->IsAddStepsGift());
    const int32_t packId = fail->GiftPack()->config.id();
    const int32_t diamonds = m_player->Diamond();
    const int32_t moves = Screen()->leftStep();
    platform::GameObject* buy = fail->GiftPackPanel()->GetGameObject()->Find("getBtn");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*buy));
    m_engine.RunFrames(30);
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    EXPECT_FALSE(Screen()->IsPause);
    EXPECT_GT(Screen()->leftStep(), moves) << "the pack's continue added the moves";
    EXPECT_GT(m_player->Diamond(), diamonds) << "the product was granted";
    EXPECT_EQ(m_player->Data()->match3giftpackdata().buygiftpacks().count(packId), 1u);
    sdk::SDK::SetPurchaseFlow({});
}

} // namespace
} // namespace orvel::ui::level::test
