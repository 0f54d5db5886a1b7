/*
 * Keeps the red dot of the mail entry in step with the number of untaken mails. Start hides the
 * dot, asks the mailbox for its mails and subscribes to its count event, while PollingMail repeats
 * the request at random intervals as long as the entry is enabled. Replies and events both end in
 * OnUnuseMailCountChange, replies by way of StatusChanged, which reads the held count. The mailbox
 * is reached through the player, and without one no request is sent.
 */
#include "social/mail/UIMailOverview.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "social/mail/MailData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <random>

namespace orvel::social::mail {

namespace log = platform::log;

namespace {

struct UIMailOverviewDelaysSeam {
    UIMailOverview::DelaySource value;
};
UIMailOverview::DelaySource& Delays() {
    return platform::ContextSlot<UIMailOverviewDelaysSeam>().value;
}

int NextDelay() {
    if (const UIMailOverview::DelaySource& source = Delays()) {
        return source(UIMailOverview::kMinDelaySeconds, UIMailOverview::kMaxDelaySeconds);
    }
    static std::mt19937 engine{std::random_device{}()};
    // std::uniform_int_distribution includes both ends, unlike DelaySource, so the exclusive
    // maximum is lowered by one.
    return std::uniform_int_distribution<int>(UIMailOverview::kMinDelaySeconds,
                                              UIMailOverview::kMaxDelaySeconds - 1)(engine);
}

MailData* Mailbox() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? MailData::Of(*player) : nullptr;
}

} // namespace

void UIMailOverview::SetDelaySource(DelaySource source) {
    Delays() = std::move(source);
}

void UIMailOverview::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMailOverview>("UIMailOverview", "UIWidget");
}

void UIMailOverview::OnUnuseMailCountChange(int32_t unuseCount) {
    platform::GameObject* dot = GetGameObject()->FindChild("RedPoint");
    if (dot != nullptr) {
        dot->SetActive(unuseCount > 0);
        if (platform::GameObject* count = dot->FindChild("Count")) {
            if (auto* text = count->GetComponent<platform::ui::Text>()) {
                text->SetText(fmt::format("{}", unuseCount));
            }
        }
    }
    // Counts below zero are kept as 0. The comparison comes before the new count is stored, so
    // from a hidden dot the counts 3, 3, 0, 3 log at the first and the last.
    const int32_t shown = unuseCount > 0 ? unuseCount : 0;
    if (shown > 0 && shown != m_Shown) {
        // For the scripts that click by the log.
        log::Info("[UI] mail entry shows {} untaken mails {}", shown, platform::ui::WindowPosition(*GetGameObject()));
    }
    m_Shown = shown;
}

void UIMailOverview::StatusChanged() {
    if (MailData* mail = Mailbox()) {
        OnUnuseMailCountChange(mail->localMailCount());
    }
}

void UIMailOverview::Start() {
    OnUnuseMailCountChange(0);
    m_Started = true;
    MailData* mail = Mailbox();
    if (mail == nullptr) {
        return;
    }
    // The reply may arrive after the entry is gone, so the callback holds an ObjectRef and not
    // `this`.
    platform::ObjectRef<UIMailOverview> self(this);
    mail->RequestMails(
        true,
        [self](int32_t) {
            if (UIMailOverview* entry = self.Get()) {
                entry->StatusChanged();
            }
        },
        {});
    // This callback captures `this` bare, so the subscription must not outlive the entry;
    // OnDestroy resets it.
    m_Subscription = mail->OnUnuseMailCountChange.Subscribe([this](int32_t count) { OnUnuseMailCountChange(count); });
    m_Subscribed = mail;
}

void UIMailOverview::OnEnable() {
    // Keeps a repeated enable from starting a second polling loop.
    if (!m_Polling.IsRunning()) {
        m_Polling = StartRoutine(PollingMail());
    }
}

void UIMailOverview::OnDisable() {
    StopRoutine(m_Polling);
    m_Polling = {};
}

void UIMailOverview::OnDestroy() {
    m_Subscription.Reset();
    m_Subscribed = nullptr;
}

platform::Routine UIMailOverview::PollingMail() {
    while (true) {
        const int delay = NextDelay();
        log::Info("[Mail] PollingMail delay: {}", delay);
        co_await platform::Seconds{static_cast<double>(delay)};
        platform::ObjectRef<UIMailOverview> self(this);
        // Looked up afresh each round, so a missing player costs that round only. The loop draws
        // its next delay without waiting for the reply.
        if (MailData* mail = Mailbox()) {
            mail->RequestMails(
                false,
                [self](int32_t) {
                    if (UIMailOverview* entry = self.Get()) {
                        entry->StatusChanged();
                    }
                },
                {});
        }
    }
}

} // namespace orvel::social::mail
