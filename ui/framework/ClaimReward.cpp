/*
 * Grants rewards first, then shows them in pop-ups one at a time. The Execute overloads bring
 * their input into OpenParam form; the grant runs inside the call, before the task is returned,
 * and the coroutine Run then opens the pop-up and waits for it to close. m_last holds the newest
 * Run task and the next Run awaits it, so overlapping calls show in call order. Unless
 * IgnoreFlyAnim is set, auto sync goes off before the grant; it is put back here when the grant
 * throws or the pop-up can't be opened or loaded.
 */
#include "ui/framework/ClaimReward.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"

#include <stdexcept>

namespace orvel::ui {

// Gives one count per id; a missing or zero count becomes 1. Ids {5, 7, 9} with counts {3, 0} give
// {3, 1, 1}. Fewer counts than ids is logged but accepted, while more counts than ids throws,
// which also keeps the loop inside counts.
std::vector<int32_t> ClaimReward::BuildCounts(std::span<const int32_t> rewardId,
                                              std::span<const int32_t> rewardNumConfig) {
    if (rewardId.size() != rewardNumConfig.size()) {
        platform::log::Error("奖励道具的id和数量配置有误，请检查配置");
    }
    if (rewardNumConfig.size() > rewardId.size()) {
        throw std::invalid_argument("ClaimReward: more counts than item ids");
    }
    std::vector<int32_t> counts(rewardId.size(), 1);
    for (size_t i = 0; i < rewardNumConfig.size(); ++i) {
        counts[i] = rewardNumConfig[i] != 0 ? rewardNumConfig[i] : 1;
    }
    return counts;
}

ClaimReward::OpenParam ClaimReward::ParamOf(std::span<const int32_t> rewardId,
                                            std::span<const int32_t> rewardNumConfig, std::string title) {
    const std::vector<int32_t> counts = BuildCounts(rewardId, rewardNumConfig);
    OpenParam param;
    for (size_t i = 0; i < rewardId.size(); ++i) {
        param.Rewards.emplace_back(rewardId[i], counts[i]);
    }
    // An empty title leaves TitleKey as OpenParam initialises it.
    if (!title.empty()) {
        param.TitleKey = std::move(title);
    }
    return param;
}

std::vector<ClaimReward::Reward> ClaimReward::CountedRewards(std::span<const int32_t> rewardId,
                                                             std::span<const int32_t> rewardNumConfig,
                                                             std::string_view what) {
    // Checked ahead of ParamOf, which would throw for this input; the caller gets an empty list
    // instead.
    if (rewardNumConfig.size() > rewardId.size()) {
        platform::log::Error("[ClaimReward] {} lists more counts than items: nothing is granted", what);
        return {};
    }
    return ParamOf(rewardId, rewardNumConfig).Rewards;
}

platform::Task<void> ClaimReward::Execute(std::vector<int32_t> rewardId, std::vector<int32_t> rewardNumConfig,
                                          EItemReason reason, std::string title, std::function<void()> callback,
                                          bool ignoreFlyAnim) {
    OpenParam param;
    try {
        param = ParamOf(rewardId, rewardNumConfig, std::move(title));
    } catch (...) {
        // Bad counts reach the caller through the task, as a failed grant does, and nothing has
        // been granted at this point.
        return platform::Task<void>::FromException(std::current_exception());
    }
    param.IgnoreFlyAnim = ignoreFlyAnim;
    param.CloseCallBack = std::move(callback);
    return Start(std::move(param), reason, false);
}

platform::Task<void> ClaimReward::Execute(std::vector<Reward> rewards, EItemReason reason, std::string title, bool push,
                                          bool ignoreFlyAnim) {
    OpenParam param{.Rewards = std::move(rewards), .IgnoreFlyAnim = ignoreFlyAnim};
    if (!title.empty()) {
        param.TitleKey = std::move(title);
    }
    return Start(std::move(param), reason, push);
}

platform::Task<void> ClaimReward::Execute(int32_t id, int32_t num, EItemReason reason, std::string title,
                                          bool ignoreFlyAnim) {
    return Execute(std::vector<Reward>{{id, num}}, reason, std::move(title), false, ignoreFlyAnim);
}

platform::Task<void> ClaimReward::Execute(OpenParam param, EItemReason reason) {
    return Start(std::move(param), reason, false);
}

void ClaimReward::SetRewardAutoSync(bool autoSync) const {
    if (m_services.setRewardAutoSync) {
        m_services.setRewardAutoSync(autoSync);
    } else {
        AnimateRewardProcess::SetAutoSync(autoSync);
    }
}

platform::Task<void> ClaimReward::Execute(std::vector<OpenParam> popups, EItemReason reason) {
    if (popups.empty()) {
        // Returns at once, without waiting for pop-ups queued by earlier calls.
        return platform::Task<void>::CompletedTask();
    }
    std::vector<Reward> all;
    bool freeze = false;
    for (const OpenParam& popup : popups) {
        all.insert(all.end(), popup.Rewards.begin(), popup.Rewards.end());
        // There is one grant for the whole batch, so a single pop-up that wants the fly animation
        // freezes it: IgnoreFlyAnim values {true, false} give freeze = true.
        freeze = freeze || !popup.IgnoreFlyAnim;
    }
    try {
        Grant(all, reason, freeze);
    } catch (...) {
        return platform::Task<void>::FromException(std::current_exception());
    }
    for (OpenParam& popup : popups) {
        // Each Run receives the task before it, so the pop-ups form a chain and the task returned
        // below finishes after all of them.
        m_last = Run(this, std::move(popup), reason, false, m_last);
    }
    return m_last;
}

void ClaimReward::Grant(std::span<const Reward> rewards, EItemReason reason, bool freeze) {
    // Granted at once, in list order (the same item twice is two grants).
    Frozen(freeze, [&] {
        // The batch service takes precedence; addItem is called per reward only when addItems is
        // not set.
        if (m_services.addItems) {
            m_services.addItems(rewards, reason);
        } else if (m_services.addItem) {
            for (const auto& [id, count] : rewards) {
                m_services.addItem(id, count, reason);
            }
        }
    });
}

// On success the freeze stays on after return, for the pop-up to show the change; only a throwing
// grant undoes it here. An empty grant is allowed and still freezes.
void ClaimReward::Frozen(bool freeze, const std::function<void()>& grant) {
    if (freeze) {
        SetRewardAutoSync(false);
    }
    try {
        if (grant) {
            grant();
        }
    } catch (...) {
        // No pop-up will come to unfreeze the counters.
        if (freeze) {
            SetRewardAutoSync(true);
        }
        throw;
    }
}

// For items the caller adds through its own grant function: same freeze, queue and pop-up as
// Start, but param.Rewards is only displayed. Run ignores its reason argument, so None has no
// effect.
platform::Task<void> ClaimReward::ShowGranted(OpenParam param, const std::function<void()>& grant) {
    try {
        Frozen(!param.IgnoreFlyAnim, grant);
    } catch (...) {
        return platform::Task<void>::FromException(std::current_exception());
    }
    platform::Task<void> task = Run(this, std::move(param), EItemReason::None, false, m_last);
    m_last = task;
    return task;
}

platform::Task<void> ClaimReward::Start(OpenParam param, EItemReason reason, bool push) {
    try {
        // Granting comes before Run, so the items don't wait for earlier pop-ups, and a failed
        // grant leaves m_last untouched.
        Grant(param.Rewards, reason, !param.IgnoreFlyAnim);
    } catch (...) {
        return platform::Task<void>::FromException(std::current_exception());
    }
    platform::Task<void> task = Run(this, std::move(param), reason, push, m_last);
    m_last = task;
    return task;
}

// Parameters are taken by value because the coroutine outlives the call that started it. self is a
// plain pointer used after the waits, so the ClaimReward must outlive its tasks.
platform::Task<void> ClaimReward::Run(ClaimReward* self, OpenParam param, EItemReason, bool push,
                                      platform::Task<void> previous) {
    // m_last is not a valid task until a first Run has been stored.
    if (previous.IsValid()) {
        try {
            co_await previous;
        } catch (...) {
            // The earlier call's failure is its caller's; this call goes on.
        }
    }
    UIManager* ui = self->m_services.ui;
    const PanelNames* names = PanelNameTable::Find(kRewardPopClass);
    const bool frozen = !param.IgnoreFlyAnim;
    if (ui == nullptr || names == nullptr || names->Name.empty()) {
        if (frozen) {
            self->SetRewardAutoSync(true);
        }
        // Thrown inside the coroutine, so it fails the task; the grant has already run and is not
        // undone.
        throw std::runtime_error("ClaimReward: no reward pop-up to show");
    }
    std::any openParam = self->m_services.makeRewardParam ? self->m_services.makeRewardParam(param) : std::any(param);
    UIManager::Handle handle =
        push ? ui->Push(names->Name, std::move(openParam)) : ui->Open(names->Name, std::move(openParam));
    if (!handle.IsValid()) {
        if (frozen) {
            self->SetRewardAutoSync(true);
        }
        throw std::runtime_error("ClaimReward: the reward pop-up did not open");
    }
    co_await handle;
    if (handle.Status() != platform::assets::AsyncStatus::Succeeded && frozen) {
        self->SetRewardAutoSync(true); // the pop-up failed to load: nothing else unfreezes the counters
    }
    // The pop-up this open created: wait until it has closed (at once when it already has).
    UIBase* popup = nullptr;
    // After a failed load popup stays null, so the wait for closing is skipped and the task still
    // completes after the delay.
    if (handle.Status() == platform::assets::AsyncStatus::Succeeded) {
        platform::GameObject* instance = handle.Result().Get();
        popup = instance != nullptr && !instance->IsDestroyPending() ? instance->GetComponent<UIBase>() : nullptr;
    }
    // The state is tested first because a listener added after the close would wait for an event
    // that has already passed.
    if (popup != nullptr && popup->GetUIState() != UIBase::EUIState::Closed) {
        // Only the pop-up's listener holds the completion source: a pop-up that goes without closing (the
        // program ends under it) drops the wait, and this frame with it.
        platform::Task<void> closedTask;
        {
            auto source = std::make_shared<platform::TaskCompletionSource<void>>();
            closedTask = source->GetTask();
            popup->CloseEndEvent().AddListener([source] { source->TrySetResult(); });
        }
        co_await closedTask;
    }
    // Later calls await this task, so the pause also separates one pop-up from the next.
    co_await platform::Delay(kAfterCloseMs);
}

} // namespace orvel::ui
