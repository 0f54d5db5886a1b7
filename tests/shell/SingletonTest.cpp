/*
 * Checks two ways of reaching a single instance: a plain object made on first use, and a component
 * that is looked up in the running engine's scene and created there when no active one exists. The
 * component tests share a fixture whose engine lives for one test, and follow an instance through
 * creation, deferred destruction and replacement. The last test does without the fixture, so no
 * engine runs.
 */
#include "shell/common/Singleton.h"
#include "shell/common/MonoSingleton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::shell {
namespace {

class Counter : public Singleton<Counter> {
public:
    Counter() { ++constructions; }
    int value = 0;
    static inline int constructions = 0;
};

TEST(SingletonTest, TheInstanceIsMadeOnceOnFirstUse) {
    // This has to run before anything else in the process calls Counter::Instance(), because the
    // count is static and covers the whole run.
    EXPECT_EQ(Counter::constructions, 0);
    Counter::Instance().value = 7;
    EXPECT_EQ(Counter::Instance().value, 7);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::constructions, 1);
}

class Center : public MonoSingleton<Center> {};
class Effects : public GlobalMonoSingleton<Effects> {};

class MonoSingletonTest : public ::testing::Test {
protected:
    platform::Engine m_engine;
    platform::Scene& Scene() { return m_engine.GetScene(); }
};

TEST_F(MonoSingletonTest, AMissingComponentIsCreatedOnARootNamedAfterItsType) {
    Center* center = Center::Instance();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->GetGameObject()->GetParent(), nullptr) << "a root lives as long as the one scene";
    // The root's name depends on the base: MonoSingleton gives the qualified type name,
    // GlobalMonoSingleton the short one, as "Effects" below shows.
    EXPECT_EQ(center->GetGameObject()->GetName(), "orvel::shell::(anonymous namespace)::Center");
    EXPECT_EQ(Center::Instance(), center);
    EXPECT_EQ(Scene().GetRootCount(), 1u);

    Effects* effects = Effects::Instance();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->GetGameObject()->GetName(), "Effects");
}

TEST_F(MonoSingletonTest, AnActiveComponentInTheSceneIsTakenAndAnInactiveOneIsNot) {
    platform::GameObject* hidden = Scene().CreateObject("Hidden");
    hidden->CreateChild("Child")->AddComponent<Center>();
    // Only the parent is switched off; the child is inactive through it, and the lookup must still
    // pass over its component.
    hidden->SetActive(false);
    platform::GameObject* ui = Scene().CreateObject("UI");
    Center* placed = ui->CreateChild("Panel")->AddComponent<Center>();

    EXPECT_EQ(Center::Instance(), placed);
    EXPECT_EQ(Scene().GetRootCount(), 2u) << "nothing new is created";
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsFoundOrCreatedAgain) {
    Center* first = Center::Instance();
    platform::Destroy(first->GetGameObject());
    EXPECT_EQ(Center::Instance(), first) << "it lives until the end of the frame";
    m_engine.RunFrame();
    EXPECT_EQ(Scene().GetRootCount(), 0u);
    Center* second = Center::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Scene().GetRootCount(), 1u);
    EXPECT_FALSE(second->IsDestroyPending());
    EXPECT_EQ(Center::Instance(), second);
}

TEST_F(MonoSingletonTest, DestroyingAnyGlobalOneAlsoDestroysTheCachedOne) {
    Effects* cached = Effects::Instance();
    platform::GameObject* cachedObject = cached->GetGameObject();
    Effects* second = Scene().CreateObject("Second")->AddComponent<Effects>();
    EXPECT_EQ(Effects::Instance(), cached) << "the second one is left alone";

    platform::Destroy(second);
    m_engine.RunFrame();
    // The second frame leaves time for the cached component's own destruction, which the end of
    // the second one sets off.
    m_engine.RunFrame();
    EXPECT_EQ(cachedObject->GetComponent<Effects>(), nullptr) << "the cached component went with it";
    EXPECT_NE(Scene().Find(cachedObject->GetName()), nullptr) << "its object stays";

    Effects* fresh = Effects::Instance();
    ASSERT_NE(fresh, nullptr);
    // The old object is still in the scene under its name but has lost the component, so the new
    // one sits on another object.
    EXPECT_NE(fresh->GetGameObject(), cachedObject);
}

TEST(MonoSingletonWithoutEngineTest, NoEngineGivesNullAndALogLine) {
    platform::log::Capture capture;
    EXPECT_EQ(Center::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("no engine runs", platform::log::Level::Error));
}

} // namespace
} // namespace orvel::shell
