#pragma once
// A headless board view for engine tests: it starts at once (or when told), records every message it is
// handed with the frame it arrived in, and lets the test write the inputs a player would make.

#include "match3/engine/core/interface/BoardView.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/FakeProviders.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::match3::test {

class HeadlessViewConfig final : public IViewConfig {
public:
    bool IsInit() const override { return m_IsInit; }
    StepTask InitAsync() override;
    const std::vector<std::string>& GetSounds() const override { return Sounds; }

    std::vector<std::string> Sounds = {"SE_Match3_Swap", "SE_Match3_Fail"};
    int InitCount = 0;

private:
    bool m_IsInit = false;
};

class HeadlessBoardView final : public IBoardView {
public:
    struct Received {
        int Frame = 0; // the view frame it arrived in (OnUpdate count of the runner, from 0)
        EActionType Type = EActionType::None;
        int32_t MatchActionType = -1; // for match actions
    };

    void Init(const BoardViewSetup& setup) override { Setup = setup; }
    void Preload(const PBLevelDef&) override { ++PreloadCount; }
    bool IsPreloadCompleted() const override { return PreloadPolls-- <= 0; }
    void PreloadEffects() override { ++EffectPreloadCount; }
    bool IsEffectPreloadCompleted() const override { return true; }

    bool IsStart() const override { return Started; }
    void ExecuteActions(const std::vector<IActionParam*>& actions) override;
    void OnUpdate(bool isPause) override { ++UpdateCount; }
    void OnLateUpdate() override { ++LateUpdateCount; }
    BoardViewInputs& Inputs() override { return PendingInputs; }
    void OnAnimationStateUpdate() override { ++AnimationPasses; }
    void OnDestroy() override { ++DestroyCount; }

    bool IsClickCell() const override { return false; }
    bool IsTutorialMaskVisible() const override { return false; }
    bool IsTutorialVisible() const override { return false; }
    bool IsWinningStreakVisible() const override { return false; }
    platform::GameObject* GetGoalTransform(int index) const override { return Goals[index]; }
    void SetGoalTransform(int index, platform::GameObject* node) override { Goals[index] = node; }
    void SetStepTransform(platform::GameObject* node) override { Step = node; }
    void SetPropTransform(EPropId, platform::GameObject*) override {}

    BoardViewSetup Setup;
    bool Started = true;
    // Recording can be switched off where a test counts allocations.
    bool Record = true;
    std::vector<Received> Messages;
    // Match actions are forwarded here when set, as the board view does.
    IViewAction* Forward = nullptr;
    BoardViewInputs PendingInputs;
    mutable int PreloadPolls = 0;
    int PreloadCount = 0;
    int EffectPreloadCount = 0;
    int Frame = 0; // ExecuteActions calls so far
    int UpdateCount = 0;
    int LateUpdateCount = 0;
    int AnimationPasses = 0;
    int DestroyCount = 0;
    platform::GameObject* Goals[4] = {};
    platform::GameObject* Step = nullptr;
};

class HeadlessViewModule final : public IBoardViewModule {
public:
    std::unique_ptr<IViewConfig> CreateConfig(IConfigProvider&) override;
    std::unique_ptr<IBoardView> CreateView() override;

    // Settings for the next view created.
    bool StartAtOnce = true;
    int PreloadPolls = 0;
    // The view created last (owned by its runner).
    HeadlessBoardView* LastView = nullptr;
    HeadlessViewConfig* LastConfig = nullptr;
    int ConfigsCreated = 0;
};

// Installs fakes in every slot of Match3 for one test (sample chip tables, sample tuning assets, the
// headless view) and empties the slots and the shared configurations again afterwards.
struct Match3Slots {
    Match3Slots();
    ~Match3Slots();

    std::unique_ptr<FakeConfigProvider> Config;
    FakeBIProvider BI;
    FakeLevelRateProvider LevelRate;
    FakePlayerProvider Player;
    std::unique_ptr<FakeAssetSource> Assets;
    FakeHostRandom HostRandom;
    HeadlessViewModule ViewModule;
};

} // namespace orvel::match3::test
