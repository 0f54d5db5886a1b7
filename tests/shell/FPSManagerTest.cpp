/*
 * Measures frame rates with a component in an engine scene and records each rate it publishes
 * through OnFPSTick. Frames come from the engine's fixed steps, or from direct Tick calls where a
 * test needs uneven lengths.
 */
#include "shell/time/FPSManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvel::shell {
namespace {

using ::testing::Each;

class FPSManagerTest : public ::testing::Test {
protected:
    FPSManager* Make(float refresh) {
        auto* fps = m_engine.GetScene().CreateObject("FPS")->AddComponent<FPSManager>();
        fps->refresh = refresh;
        fps->OnFPSTick.Add([this](float rate) { m_ticks.push_back(rate); });
        return fps;
    }

    platform::Engine m_engine; // fixed steps of 1/60 s
    std::vector<float> m_ticks;
};

TEST_F(FPSManagerTest, HalfASecondAtASteady60ReportsAboutTwiceASecond) {
    FPSManager* fps = Make(0.5f);
    m_engine.RunFrames(600);
    // Every refresh plus one frame: 10 s give 18 to 20 measurements.
    EXPECT_GE(m_ticks.size(), 18u);
    EXPECT_LE(m_ticks.size(), 20u);
    // Each also accepts an empty list, so the size checks above are needed to prove that rates
    // were published.
    EXPECT_THAT(m_ticks, Each(60.0f));
    EXPECT_EQ(fps->avgFramerate, 60.0f);
}

TEST_F(FPSManagerTest, ARefreshOfZeroPublishesEveryFrame) {
    Make(0.0f);
    m_engine.RunFrames(5);
    EXPECT_EQ(m_ticks.size(), 5u);
}

TEST_F(FPSManagerTest, TheRateIsTruncatedAndSmoothed) {
    FPSManager* fps = Make(0.0f);
    // The first frame sets the average outright instead of being blended with zero; 45.5 is then
    // cut to 45.
    fps->Tick(1.0 / 45.5); // 45.5 per second
    EXPECT_EQ(fps->avgFramerate, 45.0f);
    // 0.8 x 0.02198 + 0.2 x 1.0 is 0.2176 s, or 4.6 frames per second, which is cut to 4.
    fps->Tick(1.0); // one long frame moves the average a fifth of the way: 0.2176 s
    EXPECT_EQ(fps->avgFramerate, 4.0f);
    // The average nears 1 s from below, so the rate stays just above 1 and truncation gives 1, not
    // 0.
    for (int i = 0; i < 30; ++i) {
        fps->Tick(1.0);
    }
    EXPECT_EQ(fps->avgFramerate, 1.0f);
}

TEST_F(FPSManagerTest, APausedGameStillMeasuresRealFrames) {
    Make(0.0f);
    // Scaled frame lengths are zero from here on, so a rate of 60 can come only from unscaled
    // time.
    m_engine.GetTime().SetTimeScale(0.0);
    m_engine.RunFrames(3);
    EXPECT_THAT(m_ticks, Each(60.0f));
}

TEST_F(FPSManagerTest, InstanceIsTheLastOneCreatedUntilItIsDestroyed) {
    FPSManager* first = Make(1.0f);
    EXPECT_EQ(FPSManager::Instance(), first);
    FPSManager* second = Make(1.0f);
    EXPECT_EQ(FPSManager::Instance(), second);
    // The first component is still alive, yet Instance does not fall back to it.
    platform::Destroy(second->GetGameObject());
    m_engine.RunFrame();
    EXPECT_EQ(FPSManager::Instance(), nullptr);
}

} // namespace
} // namespace orvel::shell
