/*
 * Gathers task-save requests into one routine on a scene component: it waits `kWaitFrames` frames,
 * runs a background job and counts the round. Requests during the wait join that round, while one
 * arriving during the job causes another round. Everything but the job itself runs on the main
 * thread.
 */
#include "shop/battlepass/BattlepassSerialize.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "shop/battlepass/Battlepass.h"

namespace orvel::shop::battlepass {

BattlepassSerialize* BattlepassSerialize::m_Ins = nullptr;

BattlepassSerialize* BattlepassSerialize::Instance() {
    return m_Ins;
}

BattlepassSerialize* BattlepassSerialize::RequestSave(Battlepass& pass) {
    if (!pass.IsRunning()) {
        return nullptr;
    }
    if (m_Ins == nullptr) {
        platform::Engine* engine = platform::Engine::Current();
        if (engine == nullptr) {
            platform::log::Error("[Battlepass] no engine runs: the task save is not scheduled");
            return nullptr;
        }
        m_Ins = engine->GetScene().CreateObject(kObjectName)->AddComponent<BattlepassSerialize>();
    }
    // The latest caller's pass replaces the stored one, even for a round already waiting.
    m_Ins->m_pass = &pass;
    m_Ins->m_passAlive = pass.Lifetime();
    if (!m_Ins->m_Worker.IsRunning()) {
        m_Ins->m_Worker = m_Ins->StartRoutine(m_Ins->WaittingEndOfFrame());
    }
    // True only while the job is out. During the frame wait it stays false, because the coming
    // round covers this request too.
    m_Ins->m_NeedReopenSaveRequest = m_Ins->m_SaveThreadIsRunning;
    return m_Ins;
}

void BattlepassSerialize::OnDestroy() {
    if (m_Ins == this) {
        m_Ins = nullptr;
    }
}

bool BattlepassSerialize::IsTaskVaild() const {
    // The lifetime is tested first: `m_pass` is a raw pointer that is not cleared when the pass
    // goes.
    return !m_passAlive.expired() && m_pass != nullptr && m_pass->IsRunning();
}

platform::Routine BattlepassSerialize::WaittingEndOfFrame() {
    for (int frame = 0; frame < kWaitFrames; ++frame) {
        co_await platform::NextFrame{};
    }
    if (IsTaskVaild()) {
        co_await Save();
    }
}

platform::Routine BattlepassSerialize::Save() {
    m_SaveThreadIsRunning = true;
    // The job reads nothing of the pass: whether it still runs is asked here, on the main thread.
    auto done = std::make_shared<bool>(false);
    // The mark is set through the main-thread queue, so it needs no lock, and shared ownership
    // keeps it valid if this routine ends first. The loop below leaves `m_pass` alone, as the pass
    // may go in those frames.
    m_pass->RunInBackground([done] { platform::detail::PostToMainThread([done] { *done = true; }); });
    while (!*done) {
        co_await platform::NextFrame{};
    }
    ++m_savesDone;
    m_SaveThreadIsRunning = false;
    if (m_NeedReopenSaveRequest && IsTaskVaild()) {
        m_NeedReopenSaveRequest = false;
        // This routine is the worker: the next wait runs on from here.
        co_await WaittingEndOfFrame();
    }
}

} // namespace orvel::shop::battlepass
