// The tool pool: tools made ahead and on demand up to its limit, lent to panels and returned per panel or
// all at once, parked under a hidden root so that they are free again.

#include "LooksTestSupport.h"

#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/UIManager.h"

#include <vector>

namespace orvel::test {
namespace {

using meta::makeup::looks::MakeUpToolManager;

// Gives the pool two places under one canvas: an inactive root where returned tools are parked and
// an active slot that stands for a panel. A tool's parent therefore tells whether it is lent.
class ToolPoolTest : public LooksTest {
protected:
    ToolPoolTest() {
        m_root = m_engine.GetScene().CreateObject("MakeUpToolRoot", m_canvas);
        m_root->AddComponent<platform::ui::RectTransform>();
        m_root->SetActive(false);
        m_slot = m_engine.GetScene().CreateObject("Slot", m_canvas);
        m_slot->AddComponent<platform::ui::RectTransform>();
        // The pool belongs to the derived class, so it is destroyed before the base's catalog, to
        // which it keeps a pointer.
        m_pool = std::make_unique<MakeUpToolManager>(meta::makeup::looks::MakeUpToolManagerServices{
            .catalog = m_catalog.get(), .toolRoot = [this] { return platform::ui::Transform::Of(m_root); }});
        // The pool asks for its template when it is made; these frames let that load complete
        // before a test starts.
        Frames(2);
    }
    // Position and slot are the same for every loan, so the panel name, which the pool records as
    // the owner, is all that differs.
    platform::GameObject* Lend(const char* panel) {
        return m_pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(m_slot), panel);
    }

    platform::GameObject* m_root = nullptr;
    platform::GameObject* m_slot = nullptr;
    std::unique_ptr<MakeUpToolManager> m_pool;
};

TEST_F(ToolPoolTest, TwoToolsAreMadeAheadAndAThirdPanelGetsANewOne) {
    m_pool->InitializeObjectPool();
    ASSERT_EQ(m_pool->Count(), 2u);
    platform::GameObject* first = Lend("UI_A");
    platform::GameObject* second = Lend("UI_B");
    platform::GameObject* third = Lend("UI_C");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(m_pool->Count(), 3u) << "only the third one was made";
    for (platform::GameObject* tool : {first, second, third}) {
        EXPECT_TRUE(tool->IsActiveInHierarchy());
        EXPECT_EQ(tool->GetParent(), m_slot);
        EXPECT_EQ(platform::ui::RectTransform::Of(tool)->GetAnchorMax().x, 1.0f) << "stretched over its slot";
    }
    EXPECT_EQ(m_pool->OwnerOf(third), "UI_C");
}

// UI_B borrows between the two loans of UI_A, so a return that went by position and not by owner
// would be noticed. A returned tool's owner becomes kMainName and not an empty text, which is the
// answer for a tool the pool does not know.
TEST_F(ToolPoolTest, ClosingAPanelReturnsOnlyItsToolsWhichAreFreeAgain) {
    m_pool->InitializeObjectPool();
    platform::GameObject* a1 = Lend("UI_A");
    platform::GameObject* b = Lend("UI_B");
    platform::GameObject* a2 = Lend("UI_A");
    m_pool->RecycleAllMakeUpToolsByUI("UI_A");
    EXPECT_EQ(a1->GetParent(), m_root);
    EXPECT_EQ(a2->GetParent(), m_root);
    EXPECT_EQ(m_pool->OwnerOf(a1), MakeUpToolManager::kMainName);
    EXPECT_EQ(b->GetParent(), m_slot) << "another panel's tool stays";
    EXPECT_EQ(m_pool->OwnerOf(b), "UI_B");

    EXPECT_EQ(Lend("UI_C"), a1) << "a returned tool under the hidden root is lent again";
    // Two tools made ahead and one on demand make three; lending a1 again adds none.
    EXPECT_EQ(m_pool->Count(), 3u);
    m_pool->RecycleAllMakeUpTools();
    EXPECT_EQ(b->GetParent(), m_root);
}

// Two tools made ahead and eight on demand reach the limit. The eleventh request gets null and
// leaves the count at 10.
TEST_F(ToolPoolTest, TheTenthToolIsTheLastOne) {
    m_pool->InitializeObjectPool();
    std::vector<platform::GameObject*> lent;
    for (int i = 0; i < 10; ++i) {
        lent.push_back(Lend("UI_Many"));
        ASSERT_NE(lent.back(), nullptr) << i;
    }
    EXPECT_EQ(Lend("UI_Many"), nullptr);
    EXPECT_EQ(m_pool->Count(), 10u);
    // With all ten lent, this is the one free tool, so the next loan has to be the same object.
    m_pool->ReturnObjectToPool(lent[4]);
    EXPECT_EQ(Lend("UI_Late"), lent[4]);
    // Returning null has to be harmless; the test passes by getting past this line.
    m_pool->ReturnObjectToPool(nullptr);
}

// The second call drops the old entries and makes two new tools, but does not destroy the lent
// one: it stays in its slot without an owner, out of reach of later returns.
TEST_F(ToolPoolTest, ASecondInitializationStartsANewMap) {
    m_pool->InitializeObjectPool();
    platform::GameObject* old = Lend("UI_A");
    m_pool->InitializeObjectPool();
    EXPECT_EQ(m_pool->Count(), 2u);
    EXPECT_EQ(m_pool->OwnerOf(old), "");
    m_pool->RecycleAllMakeUpToolsByUI("UI_A");
    EXPECT_EQ(old->GetParent(), m_slot) << "a tool of the earlier map is no longer returned";
}

// With nowhere to park it, the pool switches the tool itself off, and that alone must mark it as
// free for UI_B. No InitializeObjectPool runs here, so the first loan also has to make its tool on
// demand.
TEST_F(ToolPoolTest, WithoutAToolRootAReturnedToolIsHidden) {
    MakeUpToolManager pool({.catalog = m_catalog.get()});
    platform::GameObject* tool = pool.GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(m_slot), "UI_A");
    ASSERT_NE(tool, nullptr) << "lending works before the main screen made its tools";
    pool.RecycleAllMakeUpToolsByUI("UI_A");
    EXPECT_FALSE(tool->IsActiveSelf());
    EXPECT_EQ(pool.GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(m_slot), "UI_B"), tool);
}

TEST_F(ToolPoolTest, APanelClosedThroughThePanelManagerGivesItsToolBackBeforeItGoes) {
    // Declared before the pool, so the pool that points to it is destroyed first.
    ui::UIManager panels({.catalog = m_catalog.get(), .root = m_canvas, .canvas = m_canvas});
    MakeUpToolManager pool({.catalog = m_catalog.get(), .panels = &panels, .toolRoot = [this] {
                                return platform::ui::Transform::Of(m_root);
                            }});
    pool.InitializeObjectPool();
    panels.Open("UI_Wardrobe");
    Frames(2);
    ui::UIBase* panel = panels.Get<ui::UIBase>("UI_Wardrobe");
    ASSERT_NE(panel, nullptr);
    platform::GameObject* tool = pool.GetObjectFromPool(
        {0, 0, 0}, platform::ui::Transform::Of(panel->GetGameObject()->Find("Slot")), "UI_Wardrobe");
    ASSERT_NE(tool, nullptr);
    // A raw pointer could not show whether the tool was destroyed with the panel it sits under;
    // this reference reads null once its object is gone.
    const platform::ObjectRef<platform::GameObject> kept = tool;
    panels.Close("UI_Wardrobe");
    // Closing takes some frames. The next check makes sure the panel is really gone, without which
    // the tool's survival would prove nothing.
    Frames(30);
    ASSERT_EQ(panels.Get<ui::UIBase>("UI_Wardrobe"), nullptr);
    ASSERT_NE(kept.Get(), nullptr) << "the tool outlives its panel";
    EXPECT_EQ(tool->GetParent(), m_root);
    EXPECT_EQ(pool.GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(m_slot), "UI_Next"), tool);
}

TEST_F(ToolPoolTest, APoolThatGoesBeforeItsTemplateArrivedIsNotCalledBack) {
    { MakeUpToolManager early({.catalog = m_catalog.get()}); }
    Frames(2); // the template's completion finds no pool (the sanitizers watch this)
}

} // namespace
} // namespace orvel::test
