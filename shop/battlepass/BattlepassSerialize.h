#pragma once
// The save scheduler of the pass's task progress: a request waits for the end of eight frames, then runs a
// save job off the main thread while the pass still runs; a request that comes while a job runs starts one
// more wait once that job is over. Requests meanwhile merge into the waiting one.
//
//   pass->SaveTaskRtDataAsync();        // BattlepassSerialize::RequestSave(*pass)
//
// Lives on a root object "BattlepassTaskSerialize", made on the first request and kept for the process.
// The pass has no task progress of its own: the job writes nothing. Main thread only (the job aside).

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <memory>

namespace orvel::shop::battlepass {

class Battlepass;

class BattlepassSerialize : public platform::Component {
public:
    static constexpr int kWaitFrames = 8;
    static constexpr const char* kObjectName = "BattlepassTaskSerialize";

    // Only while the pass runs; null when no engine runs.
    static BattlepassSerialize* RequestSave(Battlepass& pass);
    // The scheduler of the running scene; null before the first request.
    static BattlepassSerialize* Instance();

    bool IsWaiting() const { return m_Worker.IsRunning(); }
    bool SaveThreadIsRunning() const { return m_SaveThreadIsRunning; }
    int SavesDone() const { return m_savesDone; }

private:
    bool IsTaskVaild() const;
    platform::Routine WaittingEndOfFrame();
    platform::Routine Save();

    static BattlepassSerialize* m_Ins;
    Battlepass* m_pass = nullptr;
    std::weak_ptr<const void> m_passAlive;
    platform::RoutineHandle m_Worker;
    bool m_SaveThreadIsRunning = false;
    bool m_NeedReopenSaveRequest = false;
    int m_savesDone = 0;

protected:
    void OnDestroy() override;
};

} // namespace orvel::shop::battlepass
