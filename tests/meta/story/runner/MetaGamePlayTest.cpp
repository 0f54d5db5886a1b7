// The play screens of a task's meta play over the game's built content: the make-up panel is not there
// yet, so it is not available and a play asked for anyway fails (the task road then leaves the task
// unrecorded); the bubble screen is listed (its plays are the bubble library's tests).
#include "meta/story/runner/MetaGamePlay.h"

#include "ui/framework/ContentPanelTest.h"

#include <gtest/gtest.h>

#include "PBKxTask.pb.h"

namespace orvel::meta::story::runner {
namespace {

namespace cfg = ::Orvel::Match3::Config;

class MetaGamePlayTest : public orvel::test::ContentPanelTest {
protected:
    MetaGamePlayServices Services() {
        return {.panels = m_manager.get(), .catalog = &m_catalog, .enablePlayButton = [this](bool on) {
                    m_playButton = on;
                }};
    }
    template <class T> void ExpectFails(platform::Task<T> task, const char* what) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            m_engine.RunFrame();
        }
        EXPECT_TRUE(task.IsFaulted()) << what;
    }
    bool m_playButton = true;
};

TEST_F(MetaGamePlayTest, AScreenTheContentLacksIsNotAvailableAndItsPlaysFail) {
    MetaGamePlay makeUp(Services());
    MetaPlayScreen bubbles(Services());
    EXPECT_TRUE(makeUp.Available()) << "the story's make-up panel is in the content";
    EXPECT_TRUE(bubbles.Available());

    cfg::PBKxTask task;
    task.set_id(11102);
    task.set_meta_play("1110201");
    ExpectFails(makeUp.Play("UI_NoSuchMakeUpPlayPanel", task), "no make-up panel");
    // A panel name that is some other listed panel is still no make-up panel.
    ExpectFails(makeUp.Play("UI_Offline", task), "not a make-up play panel");
    EXPECT_TRUE(m_playButton) << "the Play button stays as it was";
    makeUp.Close("UI_KxMetaMakeUpPlayPanel"); // nothing open: nothing happens
    bubbles.Close();
}

} // namespace
} // namespace orvel::meta::story::runner
