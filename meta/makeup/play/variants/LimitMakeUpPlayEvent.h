#pragma once
// What the limited make-up play screen asks of the limited make-up event (`LimitMakeUpController`): the
// edition's token, title and past chains, the reward rows and their badge, the reward panel, the event's
// analytics and its running mark. The event's controller implements it and installs itself; until then
// the stand-in reads the first edition of PBMakeupEventOverall and its rows of PBMakeupEventReward from the
// config tables, counts a reward as ready when its task is complete and its id not yet claimed in the
// save, opens the reward panel by its name and reports nothing.
//
//   LimitMakeUpPlayEvent::Install(&controller);     // the event, once it exists
//   LimitMakeUpPlayEvent& event = LimitMakeUpPlayEvent::Current();
//   event.UpdateLimitMakeUpEntry.Add([] { ... });   // a task done, a reward claimed
//   event.CompleteTask(player, task.id(), event.Token(), task.cost());
//
// Main thread only.

#include "player/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::makeup::play::variants {

// The analytics reasons of the event (`LimitMakeUpEventData.PostEvent`).
enum class LimitMakeUpReason : int32_t { LimitMakeUpStepFinish = 1, LimitMakeUpBuyToken = 2 };

class LimitMakeUpPlayEvent {
public:
    virtual ~LimitMakeUpPlayEvent() = default;

    // The event token (the edition's `token`).
    virtual int32_t Token();
    // The edition's title key (`task1Name`); empty: none.
    virtual std::string TitleKey();
    // The edition's story of earlier chains (`tasks1`), in order.
    virtual std::vector<int32_t> PastTasks();
    // The running edition's version.
    virtual int32_t Version();
    // The rewards ready to claim (`HaveRewardGet`).
    virtual int32_t HaveRewardGet();
    // A reward row finished by the task opens the reward panel by itself (`isPop`).
    virtual bool PopsRewardAfter(int32_t taskId);
    // `LimitMakeUpRewardPanel`, over the screen's panel manager.
    virtual void OpenRewardPanel(ui::UIManager& panels);
    // `limitMakeupRuning`: the event's make-up screen plays (the story is then not in the meta flow).
    virtual void SetRunning(bool running) { m_running = running; }
    virtual bool IsRunning() const { return m_running; }
    virtual void PostEvent(LimitMakeUpReason reason, int32_t version, int32_t phase, int32_t count) {}
    // A finished task of the event: recorded, taken off the running list, its `cost` of the token paid and
    // kept as the last finished task, in one save with upload.
    void CompleteTask(player::PlayerData& player, int32_t taskId, int32_t tokenId, int32_t cost);

    player::Event<> UpdateLimitMakeUpEntry;

    // Null: the stand-in.
    static void Install(LimitMakeUpPlayEvent* event);
    static LimitMakeUpPlayEvent& Current();

    static constexpr const char* kRewardPanel = "UI_LimitMakeUpRewardPanel";

private:
    bool m_running = false;
};

} // namespace orvel::meta::makeup::play::variants
