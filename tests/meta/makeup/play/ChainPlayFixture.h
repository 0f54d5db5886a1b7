#pragma once
// The make-up chain panel ("UI_KxMetaMakeUpPlayPanel") from the game's built content over the story's
// managers, the sample story and a loaded player (the bubble fixture's), with the face rig's and the
// panel's services installed; the group gift's grants are written to the journal.
//
//   Start({11100, 11101}, 10);
//   UIKxMetaMakeUpPlay& panel = OpenPanel();
//   platform::Task<st::PlayResult> play = panel.Play(Script(1110201), *m_tasks->GetTaskData(11102));

#include "../bubble/BubbleFixture.h"
#include "meta/makeup/play/UIKxMetaMakeUpPlay.h"

#include "PBKxTask.pb.h"

namespace orvel::meta::makeup::play::test {

namespace st = story::tasks;
namespace runner = story::runner;

class ChainPlayFixture : public bubble::test::BubbleFixture {
protected:
    static constexpr std::string_view kPanel = "UI_KxMetaMakeUpPlayPanel";

    ChainPlayFixture();
    ~ChainPlayFixture() override;

    // The bubble fixture's start, then the steps' and the panel's services.
    void Start(std::initializer_list<int32_t> completeTasks, int32_t stars);
    UIKxMetaMakeUpPlay& OpenPanel();
    // A task row of the story (to change before Start).
    cfg::PBKxTask& TaskRow(int32_t id);
    // Adds a task to the end of chain `chainId` (both chain tables), as a copy of `like` with these fields.
    cfg::PBKxTask& AddChainTask(int32_t chainId, int32_t id, const cfg::PBKxTask& like);
    // Runs frames until `done` holds (at most `frames`).
    template <class F> bool RunUntil(F done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) {
            RunFrames(1);
        }
        return done();
    }
    bool TapPanel(std::string_view path) { return Tap(std::string(kPanel) + "/" + std::string(path)); }
    bool PanelOpen() { return m_manager->IsLoaded(kPanel); }
    bool Complete(int32_t taskId) const;

    cfg::PBKxMakeUpEpisode m_episodes;
    cfg::PBKxMakeUpEvents m_events;
    UIKxMetaMakeUpPlay* m_panel = nullptr;
};

} // namespace orvel::meta::makeup::play::test
