/*
 * Keeps the player's mail in step with the server: it fetches status and lists, takes rewards and
 * deletes used mails. The public methods guard against repeated calls and start coroutines in
 * Flows, which update m_store and raise the count event. Rewards are written to m_journal before a
 * take is sent and settled when the server confirms it. A take left in doubt prompts a new list,
 * which ResolveJournal uses to decide whether it was spent or should be sent again.
 */
#include "social/mail/MailData.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/protocol/ReplyStatus.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::social::mail {

namespace log = platform::log;
using schema::protocol::ReplyCode;
using schema::protocol::ReplySucceeded;


// The request flows: free coroutines that hold the owner only through its liveness token.
struct MailData::Flows {
    using Alive = std::shared_ptr<MailData*>;

    // The token is a shared pointer to a pointer that the destructor sets to null. A flow can thus
    // outlive its mailbox and find out by asking here, which it must do after each wait.
    static MailData* Live(const Alive& alive) { return alive ? *alive : nullptr; }

    // Works in two steps: a status request, then the full list if the caller forces it or the
    // status reply calls for it. onFetched means that the flow has ended, not that a list arrived,
    // since it also runs after a failure or when no list was needed.
    static platform::Task<void> RequestMails(Alive alive, bool force, StatusCallback onStatus, FetchCallback onFetched) {
        MailData* self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        IMailServer* server = self->m_context.server ? self->m_context.server() : nullptr;
        bool pull = false;
        if (server == nullptr) {
            log::Info("[Mail] RequestMailCount fail : No Network");
        } else {
            // The reply callback refers to locals of this coroutine, so it must run before the
            // awaited exchange ends.
            platform::Task<bool> exchange = server->GetMailStatus(
                [](const std::string& error) { log::Info("[Mail] RequestMailCount fail : {}", error); },
                [alive, &pull, &onStatus](const pb::GetUserMailStatusReply& reply) {
                    MailData* owner = Live(alive);
                    if (owner == nullptr || !ReplySucceeded(reply)) {
                        return;
                    }
                    // The callback gets the change and not the total: going from 3 unused mails to
                    // 5 passes 2, going from 5 to 4 passes -1, and no change passes nothing.
                    const int32_t old = owner->m_store.UnusedCount();
                    pull = owner->m_store.ApplyStatusReply(reply, false);
                    const int32_t now = owner->m_store.UnusedCount();
                    if (now != old && onStatus) {
                        onStatus(now - old);
                    }
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        if (!force && !pull) {
            if (onFetched) {
                onFetched();
            }
            co_return;
        }
        // The server is asked for again, because the connection may have changed during the status
        // exchange.
        server = self->m_context.server ? self->m_context.server() : nullptr;
        if (server == nullptr) {
            log::Info("[Mail] RequestAllMail fail : No Network");
        } else {
            platform::Task<bool> exchange = server->GetAllMail(
                [](const std::string& error) { log::Info("[Mail] RequestAllMail fail : {}", error); },
                [alive](const pb::GetUserMailReply& reply) {
                    MailData* owner = Live(alive);
                    if (owner == nullptr || !ReplySucceeded(reply)) {
                        return;
                    }
                    // The store is updated first, then the journal is resolved against the same
                    // reply, and listeners hear last, so they see the new list. Without a clock
                    // the time passed is 0.
                    owner->m_store.ApplyMailsReply(reply, owner->m_context.nowUnix ? owner->m_context.nowUnix() : 0);
                    owner->ResolveJournal(reply);
                    owner->OnMailListArrived.Invoke();
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        // Raised even if the list request failed, so listeners get the count the store holds now.
        self->RaiseCount();
        if (onFetched) {
            onFetched();
        }
    }

    // Takes one mail's rewards: journal, send, then settle on success. If the mailbox is already
    // gone, there is no server either, and the flow ends without calling back.
    static platform::Task<void> TakeOne(Alive alive, int64_t mailId, TakeCallback onTaken) {
        MailData* self = Live(alive);
        IMailServer* server = self != nullptr && self->m_context.server ? self->m_context.server() : nullptr;
        bool taken = false;
        // Not settled by the reply (a refusal, a failure): the journal keeps the take until the next list.
        bool unsettled = true;
        TakeOutcome outcome;
        if (server == nullptr) {
            log::Info("[Mail] TakeMailRewards fail : No Network");
            // Nothing was sent, so there is nothing in doubt and no list needs to be fetched.
            unsettled = false;
        } else {
            // The rewards are journalled before the server spends them; a mail taken already journals nothing.
            log::Info("[Mail] taking mail {}", mailId);
            const pb::Mail* held = self->m_store.Find(mailId);
            if (held != nullptr && !self->m_store.IsUsed(*held)) {
                // The rewards are copied because the store may change before the reply arrives.
                const player::TakeCopy copy[] = {{mailId, RewardsOf(*held)}};
                self->m_journal.Write(copy);
            }
            platform::Task<bool> exchange = server->TakeMailRewards(
                mailId,
                [&outcome](const std::string& error) {
                    log::Info("[Mail] TakeMailRewards fail : {}", error);
                    // Failure and reply are noted separately, since Unsettled treats a request
                    // that got no answer differently from one that was refused.
                    outcome.failed = true;
                },
                [alive, mailId, &taken, &unsettled, &outcome](const pb::TakeMailRewardsReply& reply) {
                    outcome.replied = true;
                    MailData* owner = Live(alive);
                    if (owner == nullptr) {
                        return;
                    }
                    if (!ReplySucceeded(reply)) {
                        log::Info("[Mail] TakeMailRewards fail code is : {}", ReplyCode(reply).value_or(-1));
                        return;
                    }
                    taken = true;
                    unsettled = false;
                    // A mail taken already (a second take the server accepted) is not counted again.
                    if (const pb::Mail* held = owner->m_store.Find(mailId); held != nullptr && !owner->m_store.IsUsed(*held)) {
                        owner->m_store.ApplyTakeReply(reply, mailId);
                    }
                    const int64_t one[] = {mailId};
                    // Settling hands back the journalled rewards of this mail, which are what the
                    // log reports.
                    owner->LogGranted(owner->m_journal.Settle(one));
                    owner->RaiseCount();
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        // The mail is released before onTaken runs, so the callback may take the same mail again.
        std::erase(self->m_taking, mailId);
        // A mail that was already used had nothing journalled, so its failed take does not cause a
        // new list.
        if (unsettled && self->m_journal.Has(mailId)) {
            const int64_t one[] = {mailId};
            self->Unsettled(one, outcome, false);
        }
        if (onTaken) {
            onTaken(taken);
        }
    }

    // `again`: the takes in doubt a list showed open, sent again from their journal entries.
    static platform::Task<void> TakeAll(Alive alive, std::vector<int64_t> untaken, TakeAllCallback onDone, bool again) {
        // Takes many mails in one request. The reply may confirm just some of them, and the rest
        // are handed to Unsettled.
        MailData* self = Live(alive);
        IMailServer* server = self != nullptr && self->m_context.server ? self->m_context.server() : nullptr;
        std::vector<MailReward> granted;
        std::vector<int64_t> grantedIds;
        // Sent mails the reply did not settle (omitted, refused, failed) stay journalled until the next list:
        // a request that reached the server twice answers the second time with nothing taken.
        bool unsettled = !untaken.empty();
        TakeOutcome outcome;
        if (server == nullptr) {
            log::Info("[Mail] TakeAllMailRewards fail : No Network");
            unsettled = false;
        } else if (again) {
            log::Info("[Mail] sending again the take of {} mails whose request may still arrive", untaken.size());
            // A resend relies on the entries from the first attempt, so no new copies are written.
            self->m_journal.SendingAgain(untaken);
        } else {
            log::Info("[Mail] taking all: {} mails", untaken.size());
            std::vector<player::TakeCopy> copies;
            for (int64_t id : untaken) {
                // Ids the store no longer holds are left out of the journal but stay in the
                // request.
                if (const pb::Mail* held = self->m_store.Find(id)) {
                    copies.push_back({id, RewardsOf(*held)});
                }
            }
            self->m_journal.Write(copies);
        }
        if (server != nullptr) {
            // The ids are passed as a copy, because the reply callback and the code after the wait
            // still read untaken.
            platform::Task<bool> exchange = server->TakeAllMailRewards(
                untaken,
                [&outcome](const std::string& error) {
                    log::Info("[Mail] TakeAllMailRewards fail : {}", error);
                    outcome.failed = true;
                },
                [alive, &untaken, &granted, &grantedIds, &unsettled, &outcome,
                 answered = false](const pb::TakeAllMailRewardsReply& reply) mutable {
                    outcome.replied = true;
                    MailData* owner = Live(alive);
                    if (answered) {
                        return; // the same reply handed over again
                    }
                    answered = true;
                    if (owner == nullptr || !ReplySucceeded(reply)) {
                        if (!ReplySucceeded(reply)) {
                            log::Info("[Mail] TakeAllMailRewards fail code is : {}", ReplyCode(reply).value_or(-1));
                        }
                        return;
                    }
                    const std::vector<int64_t> listed = player::TakeJournal::Unique(
                        std::span<const int64_t>(reply.mails().data(), reply.mails().size()),
                        "[Mail] the take-all reply's mails");
                    // Keeps the ids that were both asked for and confirmed. Asking for 4, 7 and 9
                    // with a reply listing 9, 4 and 12 gives 4 and 9; 12 was not asked for and is
                    // ignored.
                    for (int64_t id : untaken) {
                        if (std::find(listed.begin(), listed.end(), id) != listed.end()) {
                            grantedIds.push_back(id);
                        }
                    }
                    // In that example 2 of 3 were confirmed, so the take stays unsettled on
                    // account of mail 7.
                    unsettled = grantedIds.size() < untaken.size();
                    owner->m_store.ApplyTakeAllReply(reply, untaken);
                    // The reported rewards come from the journal's copies of the confirmed mails.
                    const player::TakeRewards rewards = owner->m_journal.Settle(grantedIds);
                    owner->LogGranted(rewards);
                    for (const auto& [id, num] : rewards) {
                        granted.push_back({id, num});
                    }
                    owner->RaiseCount();
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        // Lowered before Unsettled, whose new list can lead to SendAgain, and that backs off while
        // a take-all is under way.
        self->m_takingAll = false;
        if (unsettled) {
            std::vector<int64_t> left;
            for (int64_t id : untaken) {
                // Confirmed mails have left the journal by now, so this collects the ones still in
                // doubt.
                if (self->m_journal.Has(id)) {
                    left.push_back(id);
                }
            }
            self->Unsettled(left, outcome, again);
        }
        if (onDone) {
            onDone(std::move(granted), std::move(grantedIds));
        }
    }

    // Deletes the given mails. The callback receives the reply on success, or null when there is
    // no server or the request failed.
    static platform::Task<void> Delete(Alive alive, std::vector<int64_t> used, DeleteCallback onDone) {
        MailData* self = Live(alive);
        IMailServer* server = self != nullptr && self->m_context.server ? self->m_context.server() : nullptr;
        if (server == nullptr) {
            if (onDone) {
                onDone(nullptr);
            }
            co_return;
        }
        // A failure may be reported twice (transport and request layer): the callback runs once.
        bool answered = false;
        platform::Task<bool> exchange = server->DeleteAllUsedMails(
            std::move(used),
            [&answered, &onDone](const std::string& error) {
                log::Info("[Mail] DeleteAllUsedMails fail : {}", error);
                if (!answered) {
                    answered = true;
                    if (onDone) {
                        onDone(nullptr);
                    }
                }
            },
            [alive, &answered, &onDone](const pb::DeleteMailUsedReply& reply) {
                MailData* owner = Live(alive);
                // A reply that follows a reported failure is ignored, because the callback has
                // already been told of the failure.
                if (owner == nullptr || !ReplySucceeded(reply) || answered) {
                    return;
                }
                answered = true;
                // The store drops the mails before the count is raised and the callback runs, so
                // both see the mailbox after the deletion.
                owner->m_store.ApplyDeleteReply(reply);
                owner->RaiseCount();
                if (onDone) {
                    onDone(&reply);
                }
            });
        co_await exchange;
    }
};

// The journal is built from m_context.player, so m_context has to be initialized before it.
MailData::MailData(MailDataContext context)
    : m_context(std::move(context)),
      m_journal(m_context.player, player::TakeRoad::Mail, player::EItemReason::Mail),
      m_alive(std::make_shared<MailData*>(this)) {}

// Flows still waiting share the token itself, so it stays valid while its content tells them that
// the mailbox is gone.
MailData::~MailData() {
    *m_alive = nullptr;
}

MailData* MailData::Of(player::PlayerData& player) {
    return player.Controllers().Get<MailData>(player::FeatureSlot::PlayerMail);
}

// Starts the flow and returns without waiting for it; results arrive through the callbacks and
// events.
void MailData::RequestMails(bool forceUpdateMails, StatusCallback mailStatusCallback,
                            FetchCallback getAllMailCallback) {
    Flows::RequestMails(m_alive, forceUpdateMails, std::move(mailStatusCallback), std::move(getAllMailCallback));
}

// A second request for a mail already being taken is dropped, and its callback does not run.
// Different mails may be taken side by side.
void MailData::TakeMailRewards(const pb::Mail& mail, TakeCallback takeRewardCallback) {
    const int64_t id = mail.mailid();
    if (std::find(m_taking.begin(), m_taking.end(), id) != m_taking.end()) {
        log::Info("[Mail] mail {} is being taken already", id);
        return;
    }
    // Marked before the flow starts, because without a server the flow can reach its erase without
    // waiting for a reply.
    m_taking.push_back(id);
    Flows::TakeOne(m_alive, id, std::move(takeRewardCallback));
}

// One take-all runs at a time, and a resend from SendAgain counts as one. A call made meanwhile is
// dropped without its callback.
void MailData::TakeAllMailRewards(TakeAllCallback takeAllCallback) {
    if (m_takingAll) {
        log::Info("[Mail] take-all is under way already");
        return;
    }
    m_takingAll = true;
    const std::vector<int64_t> unused = m_store.UnusedIds();
    Flows::TakeAll(m_alive, player::TakeJournal::Unique(unused, "[Mail] the unused mails"), std::move(takeAllCallback),
                   false);
}

// Decides what becomes of journalled takes that the reply did not confirm, then forces a new list
// so that ResolveJournal can see their real state.
void MailData::Unsettled(std::span<const int64_t> ids, const TakeOutcome& outcome, bool sentAgain) {
    if (ids.empty()) {
        return;
    }
    // An error with no reply leaves open whether the server received the request, so the entries
    // are marked unanswered. Otherwise, as after a refusal or a partial reply, they are released.
    if (outcome.failed && !outcome.replied) {
        m_journal.Unanswered(ids);
        if (sentAgain) {
            return; // a take sent again and unanswered waits for a later list, not for one asked at once
        }
    } else {
        m_journal.Release(ids);
    }
    RequestMails(true, {}, {});
}

// Called by the journal with takes that may be sent again. If a take-all is running they are not
// sent now, and a later list brings them up again.
void MailData::SendAgain(std::vector<int64_t> ids) {
    if (m_takingAll) {
        log::Info("[Mail] take-all is under way: {} takes in doubt wait for a later list", ids.size());
        return;
    }
    m_takingAll = true;
    Flows::TakeAll(m_alive, std::move(ids), {}, true);
}

void MailData::DeleteAllUsedMails(DeleteCallback deleteCallback) {
    Flows::Delete(m_alive, m_store.UsedIds(), std::move(deleteCallback));
}

// The first number counts the mails held, used ones included, against the mailbox size.
std::string MailData::MailCountGetter() const {
    return fmt::format("{}/{}", m_store.Mails().size(), kMailboxSize);
}

// Counts the unused mails actually held in the store, which need not match the count from the
// status reply that RequestMails compares.
int32_t MailData::UnusedHeldCount() const {
    return static_cast<int32_t>(m_store.UnusedIds().size());
}

void MailData::RaiseCount() {
    OnUnuseMailCountChange.Invoke(UnusedHeldCount());
}

// Copies id and amount pairs in the mail's order, without merging equal ids.
player::TakeRewards MailData::RewardsOf(const pb::Mail& mail) {
    player::TakeRewards rewards;
    for (const pb::Reward& reward : mail.rewards()) {
        rewards.emplace_back(reward.id(), reward.num());
    }
    return rewards;
}

void MailData::ResolveJournal(const pb::GetUserMailReply& reply) {
    // A mail the list shows untaken is open; one it shows taken, or no longer lists, was spent.
    const player::TakeRewards granted = m_journal.Resolve(
        [&](int64_t id) {
            // For mail 7, being listed with status 0 means open, while any other status, or
            // absence from the list, means spent. This reading depends on the reply being a full
            // list.
            const auto listed = std::find_if(reply.mails().begin(), reply.mails().end(),
                                             [id](const pb::Mail& mail) { return mail.mailid() == id; });
            return listed != reply.mails().end() && listed->status() == 0 ? player::TakeState::Open
                                                                          : player::TakeState::Spent;
        },
        {}, [this](std::vector<int64_t> ids) { SendAgain(std::move(ids)); });
    // Most lists settle nothing, and this keeps them from logging an empty grant.
    if (!granted.empty()) {
        LogGranted(granted);
    }
}

void MailData::LogGranted(const player::TakeRewards& rewards) {
    std::string granted;
    for (const auto& [id, num] : rewards) {
        // The separator depends on text already being there, so two rewards read "3 x10, 5 x1"
        // with no leading comma.
        granted += fmt::format("{}{} x{}", granted.empty() ? "" : ", ", id, num);
    }
    log::Info("[Mail] granted {}", granted.empty() ? std::string("nothing") : granted);
}

} // namespace orvel::social::mail
