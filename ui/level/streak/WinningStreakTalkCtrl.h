#pragma once
// The scrolling viewer chat of a winning-streak stage: lines of the stage's messages in a shuffled order, one
// every few seconds (the stage's [viewer_message_mintime, viewer_message_maxtime), at least 1 s); past
// MovingNum lines the chat scrolls up one line over 0.25 s and the oldest line goes.
//
//   talk->OnOpen(stageRow);       // starts (or restarts) the chat of that stage; no messages: nothing shows
//
// Lines are copies of the template "ItemProto" under "Mover"; the chat runs while its object is active and
// stops when it is deactivated. Times are the game's scaled time. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include "PBKxActivity.pb.h"

#include <vector>

namespace orvel::ui::level {

class WinningStreakTalkCtrl : public UIWidget {
public:
    static constexpr float kScrollSeconds = 0.25f;

    void OnOpen(const ::Orvel::Match3::Config::WinningStreakConfig& cfg);

    // The lines on screen, oldest first.
    std::vector<platform::GameObject*> Talks() const;
    const std::vector<const ::Orvel::Match3::Config::WinningStreakMessage*>& Msgs() const { return m_Msgs; }
    const std::vector<int32_t>& RandomIndex() const { return m_RandomIndex; }
    // The wait before the next line (seconds), once one is scheduled.
    int32_t NextWait() const { return m_NextWait; }

    static void RegisterType();

    float ChildHeight = 30;
    int32_t MovingNum = 2;

protected:
    void InitUIRefs() override;
    void OnDisable() override;

private:
    void ResetRandomIndex();
    void AddTalk();
    platform::Routine WaitForNext(int32_t seconds);
    platform::Routine Scroll();

    bool m_IsInit = false;
    ::Orvel::Match3::Config::WinningStreakConfig m_Config;
    std::vector<const ::Orvel::Match3::Config::WinningStreakMessage*> m_Msgs;
    std::vector<int32_t> m_RandomIndex;
    std::vector<platform::ObjectRef<platform::GameObject>> m_Talks;
    int32_t m_NextWait = 0;
    platform::RoutineHandle m_Wait;
    platform::ObjectRef<platform::GameObject> m_ItemProto;
    platform::ObjectRef<platform::GameObject> m_Mover;
};

} // namespace orvel::ui::level
