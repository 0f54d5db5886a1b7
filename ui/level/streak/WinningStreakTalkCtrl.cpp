/*
 * Runs a chat as a chain of routines: OnOpen loads and shuffles the stage's messages and adds the
 * first line, AddTalk shows a line and draws a pause, and WaitForNext sleeps that long and calls
 * AddTalk again. When a new line makes the chat too long, AddTalk also starts Scroll, which moves
 * the mover and drops the oldest entry of m_Talks. m_RandomIndex holds the messages still to come
 * in the current round.
 */
#include "ui/level/streak/WinningStreakTalkCtrl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "schema/config/WinningStreakTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/streak/WinningStreakServices.h"
#include "ui/level/streak/WinningStreakTalkWidget.h"

#include <algorithm>
#include <numeric>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

void WinningStreakTalkCtrl::RegisterType() {
    platform::ui::ComponentRegistry::Register<WinningStreakTalkCtrl>("WinningStreakTalkCtrl", "UIWidget")
        .Field("ChildHeight", &WinningStreakTalkCtrl::ChildHeight)
        .Field("MovingNum", &WinningStreakTalkCtrl::MovingNum);
}

void WinningStreakTalkCtrl::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_ItemProto = GetUIRef<platform::GameObject>("ItemProto");
    m_Mover = GetUIRef<platform::GameObject>("Mover");
}

void WinningStreakTalkCtrl::OnDisable() {
    UIWidget::OnDisable();
    // Ends the pending wait as well, so enabling the object again does not resume the chat; OnOpen
    // has to be called.
    StopAllRoutines();
}

std::vector<platform::GameObject*> WinningStreakTalkCtrl::Talks() const {
    std::vector<platform::GameObject*> talks;
    for (const auto& talk : m_Talks) {
        if (platform::GameObject* object = talk.Get()) {
            talks.push_back(object);
        }
    }
    return talks;
}

void WinningStreakTalkCtrl::OnOpen(const cfg::WinningStreakConfig& config) {
    InitUIRefs();
    // Ends the former chain first; otherwise two would add lines side by side.
    StopAllRoutines();
    // The row is copied because later pauses are drawn from it, after the caller's reference may
    // have ended.
    m_Config = config;
    m_Msgs.clear();
    shell::ConfigManager* configs = UIServices::Configs();
    if (const auto* messages = configs != nullptr ? configs->Get<cfg::PBWinningStreakMessage>() : nullptr) {
        m_Msgs = schema::config::StreakChatLines(*messages, config.stage_id());
    }
    for (platform::GameObject* talk : Talks()) {
        talk->SetActive(false);
    }
    m_Talks.clear();
    ResetRandomIndex();
    SetActive(m_ItemProto, false);
    AddTalk();
}

void WinningStreakTalkCtrl::ResetRandomIndex() {
    const auto n = static_cast<int32_t>(m_Msgs.size());
    m_RandomIndex.resize(static_cast<size_t>(n));
    std::iota(m_RandomIndex.begin(), m_RandomIndex.end(), 0);
    schema::config::ITableRandom& random = WinningStreakServices::Random();
    // Only swaps change the list, so each message still comes up once per round.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t i = 0; i < n; ++i) {
            // From [0, n - 1): the last position is never drawn (one message: always 0).
            const int32_t j = n > 1 ? random.Range(0, n - 1) : 0;
            std::swap(m_RandomIndex[static_cast<size_t>(i)], m_RandomIndex[static_cast<size_t>(j)]);
        }
    }
}

void WinningStreakTalkCtrl::AddTalk() {
    platform::GameObject* proto = m_ItemProto.Get();
    // Returning here schedules no wait, so the chain ends.
    if (m_Msgs.empty() || proto == nullptr) {
        return;
    }
    // With three messages the fourth line starts a new shuffle, which may begin with the message
    // just shown.
    if (m_RandomIndex.empty()) {
        ResetRandomIndex();
    }
    const cfg::WinningStreakMessage& message = *m_Msgs[static_cast<size_t>(m_RandomIndex.back())];
    m_RandomIndex.pop_back();
    platform::GameObject* line = UIHelper::ElemGenerator(*proto);
    if (auto* widget = line->GetComponent<WinningStreakTalkWidget>()) {
        widget->SetMsg(message.user_name(), message.message());
    }
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(platform::ui::RectTransform::Of(line));
    m_Talks.emplace_back(line);
    // The new line is already counted: with MovingNum 2 the third line starts the scroll.
    if (static_cast<int32_t>(Talks().size()) > MovingNum) {
        StartRoutine(Scroll());
    }
    m_NextWait = schema::config::DrawChatPauseSeconds(m_Config, WinningStreakServices::Random());
    StartRoutine(WaitForNext(m_NextWait));
}

platform::Routine WinningStreakTalkCtrl::WaitForNext(int32_t seconds) {
    co_await platform::Seconds{static_cast<double>(seconds)};
    AddTalk();
}

platform::Routine WinningStreakTalkCtrl::Scroll() {
    platform::ui::RectTransform* mover = platform::ui::RectTransform::Of(m_Mover.Get());
    if (mover == nullptr) {
        co_return;
    }
    const platform::ui::Vector2 start = mover->GetAnchoredPosition();
    double elapsed = 0;
    while (elapsed < kScrollSeconds) {
        co_await platform::NextFrame{};
        elapsed += GetTime().DeltaTime();
        // A late frame is capped: 0.3 s elapsed gives 1.2, held at 1, so the mover does not pass
        // ChildHeight.
        const float t = std::clamp(static_cast<float>(elapsed / kScrollSeconds), 0.0f, 1.0f);
        mover->SetAnchoredPosition({start.x, start.y + ChildHeight * t});
    }
    if (!m_Talks.empty()) {
        if (platform::GameObject* oldest = m_Talks.front().Get()) {
            oldest->SetActive(false);
        }
        m_Talks.erase(m_Talks.begin());
    }
    // Put back in the same step as the oldest line is hidden, so the shift and the closing gap
    // cancel out when ChildHeight matches a line's height.
    mover->SetAnchoredPosition(start);
}

} // namespace orvel::ui::level
