/*
 * Builds a player state and the services that level panels read, then gives tests helpers to tap,
 * inspect and wait on those panels. The constructor hands raw pointers to fixture-owned objects to
 * static service holders, and the destructor withdraws them while those objects still exist.
 * Helpers look a panel up by name in the manager on each call, so they follow panels as they open
 * and close. Time moves only when a helper runs engine frames, so a tap is followed by frames
 * before its result is read.
 */
#include "LevelPanelContentTest.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "support/FrameRuns.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/quit/UIMatch3Config.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/LevelBettingData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace orvel::test {

LevelPanelContentTest::LevelPanelContentTest(AddFactories addFactories) {
    m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
    m_device = std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = m_dir / "device",
                                        .settingsPath = std::nullopt,
                                        .settings = platform::device::Settings{},
                                        .env = platform::device::FixedEnvironment({})});
    m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
    // The configs must exist before this point, because the loader services and UIServices get
    // plain pointers to them and the feature installs below take them by reference.
    ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
    ui::UIServices::SetConfigs(m_configs.get());
    ui::UIServices::SetCatalog(&m_catalog);
    ui::level::RegisterLevelPanelTypes();
    ui::level::UIMatch3Config::Reset();

    UseStrings();

    player::FeatureFactories factories;
    ui::level::LevelBettingData::Install(factories, *m_configs);
    ui::level::Match3GiftPackCtr::Install(factories, *m_configs);
    // An empty function tests false here, so the default argument adds nothing. A given one runs
    // before the player is built, since LocalPlayer receives the factories in its options.
    if (addFactories) {
        addFactories(factories, *m_configs, *m_prefs);
    }
    m_local = std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{
        .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs, .factories = factories});
    m_local->Load();
    // The player is published only after Load, so panels never find a state that is still
    // unloaded.
    ui::UIServices::SetPlayer(&m_local->Player());
    ui::level::LevelServices::SetPanels(m_manager.get());
    ui::level::LevelServices::SetPrefs(m_prefs.get());
    ui::level::LevelServices::SetClock(&m_clock);
    ui::level::LevelPanelServices::SetLevelScreen(&m_screen);
}

LevelPanelContentTest::~LevelPanelContentTest() {
    // The manager belongs to the base class and would otherwise outlive this class's members.
    // Dropping it first means the panels go while the player, configs and recording screen are
    // still there.
    m_manager.reset();
    Scene().Clear();
    ui::level::LevelPanelServices::SetLevelScreen(nullptr);
    ui::level::LevelServices::Reset();
    ui::UIServices::SetPlayer(nullptr);
    ui::UIServices::SetConfigs(nullptr);
    ui::UIServices::SetCatalog(nullptr);
    ui::LoaderServices::Install({});
}

void LevelPanelContentTest::Tap(std::string_view panel, std::string_view child, int frames) {
    // A failed assertion returns from this helper only, so the frames below are skipped but the
    // calling test carries on.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(panel) + "/" + std::string(child)))
        << panel << "/" << child;
    Settle(frames);
}

void LevelPanelContentTest::ShowRewardPopUps() {
    ui::GameLogic::AddFlow(std::make_unique<ui::ClaimReward>(ui::ClaimReward::Services{
        .ui = m_manager.get(),
        .addItem = [this](int32_t id, int32_t count,
                          player::EItemReason reason) { player::Grants(Player()).AddItem(id, count, reason); },
        .makeRewardParam =
            [](const ui::ClaimReward::OpenParam& param) {
                return std::any(ui::CommonRewardPopPanel::ParamOf(param));
            }}));
}

void LevelPanelContentTest::TapOver(std::string_view panel, std::string_view child, int frames) {
    platform::GameObject* object = Find(panel, child);
    // The child only supplies a screen position. The tap is sent to that point rather than to the
    // object, so a popup covering the child can receive it.
    const auto at = object != nullptr ? platform::ui::TestInput::ScreenCenterOf(*object) : std::nullopt;
    ASSERT_TRUE(at.has_value()) << panel << "/" << child;
    m_ui.GetTestInput().TapAt(*at);
    Settle(frames);
}

bool LevelPanelContentTest::TapUntilClosed(std::string_view popup, std::string_view panel, std::string_view child) {
    // A popup that is missing counts as closed, so a name that was never opened gives true without
    // a single tap.
    const auto closed = [this, popup] {
        const ui::UIBase* open = m_manager->GetPanel(popup);
        return open == nullptr || open->GetUIState() == ui::UIBase::EUIState::Closing ||
               open->GetUIState() == ui::UIBase::EUIState::Closed;
    };
    for (int tap = 0; tap < 60 && !closed(); ++tap) {
        TapOver(panel, child, 1);
        // Frames run one by one so that the loop stops on the frame where closing begins. A round
        // is 1 frame from TapOver plus up to 10 here, so a popup that stays open takes 60 x 11 =
        // 660 frames.
        for (int frame = 0; frame < 10 && !closed(); ++frame) {
            Settle(1);
        }
    }
    return closed();
}

platform::GameObject* LevelPanelContentTest::Find(std::string_view panel, std::string_view child) {
    ui::UIBase* open = m_manager->GetPanel(panel);
    return open != nullptr ? open->GetGameObject()->Find(child) : nullptr;
}

std::string LevelPanelContentTest::TextAt(std::string_view panel, std::string_view child) {
    platform::GameObject* object = Find(panel, child);
    auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    // The marker keeps a missing panel, child or Text component distinct from a text that is
    // present but empty.
    return text != nullptr ? text->GetText() : std::string("(no text)");
}

bool LevelPanelContentTest::ActiveAt(std::string_view panel, std::string_view child) {
    platform::GameObject* object = Find(panel, child);
    // False also covers a missing panel or child, so it does not prove that the child exists. An
    // inactive parent gives false too.
    return object != nullptr && object->IsActiveInHierarchy();
}

std::vector<std::string> LevelPanelContentTest::Toasts() const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
        platform::GameObject* child = m_canvas->GetChild(i);
        // A toast marked for destruction can still be among the canvas children, so it is left out
        // along with hidden ones.
        if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf() && !child->IsDestroyPending()) {
            texts.push_back(child->Find("Root/Text")->GetComponent<platform::ui::Text>()->GetText());
        }
    }
    return texts;
}

void LevelPanelContentTest::SetDiamonds(int32_t diamonds) {
    // The whole balance is taken before the target is added: from 30 with a target of 100, it goes
    // to 0 and then to 100.
    player::Grants(Player()).MinusDiamond(Player().Diamond(), player::EItemReason::ItemByGold);
    player::Grants(Player()).AddItem(11, diamonds, player::EItemReason::Mail);
}

void LevelPanelContentTest::SetLives(int32_t lives) {
    Player().SetLife(lives);
}

std::vector<std::string> LevelPanelContentTest::Stack() const {
    std::vector<std::string> names;
    for (const auto& [name, panel] : m_manager->ActiveUIs()) {
        names.push_back(name);
    }
    return names;
}

bool LevelPanelContentTest::WaitFor(const std::function<bool()>& done) {
    return RunFramesUntil(m_engine, done, std::chrono::seconds(8));
}

void LevelPanelContentTest::Drain(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_engine.RunFrame();
        // The sleep gives other threads real time: the default 40 frames last at least 80 ms.
        // Unlike WaitFor, this has no early end.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace orvel::test
