// Busy sample levels played through the whole board view, effects included (BoardPlayFixture): once a level
// is warm, no frame of play allocates in the view or in the frame around it.
//
// Warm means: the level's preload is done, which reserves the view's pool and builds the tuning's instances
// ahead (m_PoolSizes of "Match3Datas/Preload"), and its first kWarmFrames frames have run (set-up, fade-in
// and the first moves). Every later frame counts, through the settlement, with the player's hint requests
// and drags. A frame is split three ways: the view (every call the runner makes into it), the engine (the
// rest of the runner's update) and the platform around them (scene, UI animation, input, destroys). The
// view and the platform must not allocate; the engine's share is its own benchmark's and is only reported.

#include "BoardPlayFixture.h"

#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvel::match3::view::test {
namespace {

using match3::test::AllocationCounter;

constexpr int kWarmFrames = 240;

// Sounds and haptics counted, not recorded: the recording fakes would allocate for every name.
class CountingSounds final : public ISoundSystem {
public:
    void Preload(std::string_view) override {}
    void PlaySound(std::string_view) override { ++Played; }
    void PlaySound(std::string_view, platform::GameObject*) override { ++Played; }
    int Played = 0;
};

class CountingHaptics final : public IHapticSystem {
public:
    void Play(std::string_view) override { ++Played; }
    int Played = 0;
};

// The board view with the allocations of the runner's calls into it counted.
class CountingBoardView final : public IBoardView {
public:
    explicit CountingBoardView(std::unique_ptr<IBoardView> view) : m_View(std::move(view)) {}

    IBoardView& Inner() const { return *m_View; }
    bool Counting = false;
    size_t Allocations = 0;

    void Init(const BoardViewSetup& setup) override { m_View->Init(setup); }
    void Preload(const PBLevelDef& level) override { m_View->Preload(level); }
    bool IsPreloadCompleted() const override { return m_View->IsPreloadCompleted(); }
    void PreloadEffects() override { m_View->PreloadEffects(); }
    bool IsEffectPreloadCompleted() const override { return m_View->IsEffectPreloadCompleted(); }
    bool IsStart() const override { return m_View->IsStart(); }
    void ExecuteActions(const std::vector<IActionParam*>& actions) override {
        Count([&] { m_View->ExecuteActions(actions); });
    }
    void OnUpdate(bool isPause) override {
        Count([&] { m_View->OnUpdate(isPause); });
    }
    void OnLateUpdate() override {
        Count([&] { m_View->OnLateUpdate(); });
    }
    BoardViewInputs& Inputs() override { return m_View->Inputs(); }
    void OnAnimationStateUpdate() override {
        Count([&] { m_View->OnAnimationStateUpdate(); });
    }
    void OnDestroy() override { m_View->OnDestroy(); }
    bool IsClickCell() const override { return m_View->IsClickCell(); }
    bool IsTutorialMaskVisible() const override { return m_View->IsTutorialMaskVisible(); }
    bool IsTutorialVisible() const override { return m_View->IsTutorialVisible(); }
    bool IsWinningStreakVisible() const override { return m_View->IsWinningStreakVisible(); }
    platform::GameObject* GetGoalTransform(int index) const override { return m_View->GetGoalTransform(index); }
    void SetGoalTransform(int index, platform::GameObject* node) override { m_View->SetGoalTransform(index, node); }
    void SetStepTransform(platform::GameObject* node) override { m_View->SetStepTransform(node); }
    void SetPropTransform(EPropId propId, platform::GameObject* node) override {
        m_View->SetPropTransform(propId, node);
    }

private:
    template <class F> void Count(F call) {
        if (!Counting) {
            call();
            return;
        }
        AllocationCounter counter;
        call();
        Allocations += counter.Count();
    }

    std::unique_ptr<IBoardView> m_View;
};

class CountingViewModule final : public IBoardViewModule {
public:
    std::unique_ptr<IViewConfig> CreateConfig(IConfigProvider& configProvider) override {
        return m_Module.CreateConfig(configProvider);
    }
    std::unique_ptr<IBoardView> CreateView() override {
        auto view = std::make_unique<CountingBoardView>(m_Module.CreateView());
        View = view.get();
        return view;
    }
    CountingBoardView* View = nullptr;

private:
    Match3ViewModule m_Module;
};

class BoardAllocationTest : public BoardPlayFixture, public ::testing::WithParamInterface<std::string> {
protected:
    BoardAllocationTest() {
        m_ViewModule = &m_CountingModule;
        m_SoundSystem = &m_CountingSounds;
        m_HapticSystem = &m_CountingHaptics;
        // The recording fakes of the level's reports, given room for a whole level.
        m_BI.LevelCalls.reserve(4096);
        m_BI.AdjustCalls.reserve(4096);
        m_Rate.Calls.reserve(4096);
    }

    ViewController* ViewOf(IBoardView* view) override {
        auto* counting = dynamic_cast<CountingBoardView*>(view);
        return counting != nullptr ? dynamic_cast<ViewController*>(&counting->Inner()) : nullptr;
    }

    void StartCounting() {
        m_Counting = true;
        m_CountingModule.View->Counting = true;
        m_Driver->OnFrame = [this] {
            AllocationCounter counter;
            m_Runner->OnUpdate(false);
            m_RunnerAllocations += counter.Count();
        };
    }

    void StepFrame() override {
        if (!m_Counting) {
            RunFrame();
            return;
        }
        const size_t runnerBefore = m_RunnerAllocations;
        const size_t viewBefore = m_CountingModule.View->Allocations;
        size_t frame = 0;
        {
            AllocationCounter counter;
            RunFrame();
            frame = counter.Count();
        }
        const size_t runner = m_RunnerAllocations - runnerBefore;
        const size_t view = m_CountingModule.View->Allocations - viewBefore;
        const size_t platform = frame - runner;
        ++m_CountedFrames;
        m_ViewAllocations += view;
        m_PlatformAllocations += platform;
        m_EngineAllocations += runner - view;
        if ((view > 0 || platform > 0) && m_AllocatingFrames.size() < 8) {
            m_AllocatingFrames.push_back(fmt::format("frame {}: view {}, platform {}", m_Frames + 1, view, platform));
        }
    }

    // Instances built per view key and effect address so far, and objects owned per kind of the view's pool.
    std::map<std::string, size_t> Built() {
        std::map<std::string, size_t> built;
        m_View->ViewSpawner()->ForEachPool(
            [&](std::string_view key, size_t, size_t count) { built[std::string(key)] = count; });
        m_View->EffectSpawner()->ForEachPool(
            [&](std::string_view key, size_t, size_t count) { built[std::string(key)] = count; });
        m_View->GetPool().ForEachKind([&](const char* kind, size_t count) { built[kind] = count; });
        return built;
    }

    CountingViewModule m_CountingModule;
    CountingSounds m_CountingSounds;
    CountingHaptics m_CountingHaptics;
    bool m_Counting = false;
    size_t m_CountedFrames = 0;
    size_t m_RunnerAllocations = 0;
    size_t m_ViewAllocations = 0;
    size_t m_PlatformAllocations = 0;
    size_t m_EngineAllocations = 0;
    std::vector<std::string> m_AllocatingFrames;
};

TEST_P(BoardAllocationTest, NoFrameAllocatesOnceWarm) {
    ASSERT_TRUE(Start(GetParam()));
    while (m_Frames < kWarmFrames) {
        Play();
    }
    const std::map<std::string, size_t> warm = Built();
    StartCounting();
    while (m_Screen.End.empty() && m_Frames < 20000) {
        Play();
    }
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    m_Counting = false;
    m_CountingModule.View->Counting = false;
    ASSERT_FALSE(m_Screen.End.empty());
    EXPECT_GT(m_CountedFrames, 600u);
    EXPECT_EQ(m_TableError, "");
    EXPECT_GT(m_CountingSounds.Played, 0);

    std::string grown;
    for (const auto& [key, count] : Built()) {
        const auto before = warm.find(key);
        const size_t had = before != warm.end() ? before->second : 0;
        if (count > had) {
            grown += fmt::format(" {} +{};", key, count - had);
        }
    }
    std::string frames;
    for (const std::string& frame : m_AllocatingFrames) {
        frames += " " + frame + ";";
    }
    EXPECT_EQ(m_ViewAllocations + m_PlatformAllocations, 0u)
        << "view " << m_ViewAllocations << ", platform " << m_PlatformAllocations << " over " << m_CountedFrames
        << " frames; first ones:" << frames << " built once warm:" << grown;
    RecordProperty("engine_allocations", static_cast<int>(m_EngineAllocations));
}

std::vector<std::string> BusyLevels() {
    // Plain colours, rockets, bombs and rainbows, kites, carpets spreading, ice, chains and boxes.
    std::vector<std::string> names;
    for (int level : {3, 5, 7, 13, 17, 22, 24, 27, 29}) {
        names.push_back("PBLevelDef_main_" + std::to_string(level));
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Content, BoardAllocationTest, ::testing::ValuesIn(BusyLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace orvel::match3::view::test
