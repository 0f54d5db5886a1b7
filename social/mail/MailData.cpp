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

    static MailData* Live(const Alive& alive) { return alive ? *alive : nullptr; }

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
            platform::Task<bool> exchange = server->GetMailStatus(
                [](const std::string& error) { log::Info("[Mail] RequestMailCount fail : {}", error); },
                [alive, &pull, &onStatus](const pb::GetUserMailStatusReply& reply) {
                    MailData* owner = Live(alive);
                    if (owner == nullptr || !ReplySucceeded(reply)) {
                        return;
                    }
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
                    owner->m_store.ApplyMailsReply(reply, owner->m_context.nowUnix ? owner->m_context.nowUnix() : 0);
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        self->RaiseCount();
        if (onFetched) {
            onFetched();
        }
    }

    static platform::Task<void> TakeOne(Alive alive, int64_t mailId, TakeCallback onTaken) {
        MailData* self = Live(alive);
        IMailServer* server = self != nullptr && self->m_context.server ? self->m_context.server() : nullptr;
        bool taken = false;
        if (server == nullptr) {
            log::Info("[Mail] TakeMailRewards fail : No Network");
        } else {
            platform::Task<bool> exchange = server->TakeMailRewards(
                mailId, [](const std::string& error) { log::Info("[Mail] TakeMailRewards fail : {}", error); },
                [alive, mailId, &taken](const pb::TakeMailRewardsReply& reply) {
                    MailData* owner = Live(alive);
                    if (owner == nullptr) {
                        return;
                    }
                    if (!ReplySucceeded(reply)) {
                        log::Info("[Mail] TakeMailRewards fail code is : {}", ReplyCode(reply).value_or(-1));
                        return;
                    }
                    taken = true;
                    const bool held = owner->m_store.Find(mailId) != nullptr && !owner->m_store.IsUsed(*owner->m_store.Find(mailId));
                    if (held) {
                        if (auto rewards = owner->m_store.ApplyTakeReply(reply, mailId)) {
                            owner->Grant(*rewards);
                        }
                    }
                    owner->RaiseCount();
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        std::erase(self->m_taking, mailId);
        if (onTaken) {
            onTaken(taken);
        }
    }

    static platform::Task<void> TakeAll(Alive alive, std::vector<int64_t> untaken, TakeAllCallback onDone) {
        MailData* self = Live(alive);
        IMailServer* server = self != nullptr && self->m_context.server ? self->m_context.server() : nullptr;
        std::vector<MailReward> granted;
        std::vector<int64_t> grantedIds;
        if (server == nullptr) {
            log::Info("[Mail] TakeAllMailRewards fail : No Network");
        } else {
            platform::Task<bool> exchange = server->TakeAllMailRewards(
                untaken, [](const std::string& error) { log::Info("[Mail] TakeAllMailRewards fail : {}", error); },
                [alive, &untaken, &granted, &grantedIds](const pb::TakeAllMailRewardsReply& reply) {
                    MailData* owner = Live(alive);
                    if (owner == nullptr || !ReplySucceeded(reply)) {
                        if (!ReplySucceeded(reply)) {
                            log::Info("[Mail] TakeAllMailRewards fail code is : {}", ReplyCode(reply).value_or(-1));
                        }
                        return;
                    }
                    for (int64_t id : untaken) {
                        if (std::find(reply.mails().begin(), reply.mails().end(), id) != reply.mails().end()) {
                            grantedIds.push_back(id);
                        }
                    }
                    const auto rewards = owner->m_store.ApplyTakeAllReply(reply, untaken);
                    if (rewards) {
                        owner->Grant(*rewards);
                        for (const schema::config::ItemCount& reward : *rewards) {
                            granted.push_back({reward.itemId, reward.count});
                        }
                    }
                    owner->RaiseCount();
                });
            co_await exchange;
        }
        self = Live(alive);
        if (self == nullptr) {
            co_return;
        }
        self->m_takingAll = false;
        if (onDone) {
            onDone(std::move(granted), std::move(grantedIds));
        }
    }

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
                if (owner == nullptr || !ReplySucceeded(reply) || answered) {
                    return;
                }
                answered = true;
                owner->m_store.ApplyDeleteReply(reply);
                owner->RaiseCount();
                if (onDone) {
                    onDone(&reply);
                }
            });
        co_await exchange;
    }
};

MailData::MailData(MailDataContext context)
    : m_context(std::move(context)), m_alive(std::make_shared<MailData*>(this)) {}

MailData::~MailData() {
    *m_alive = nullptr;
}

MailData* MailData::Of(player::PlayerData& player) {
    return player.Controllers().Get<MailData>(player::FeatureSlot::PlayerMail);
}

void MailData::RequestMails(bool forceUpdateMails, StatusCallback mailStatusCallback,
                            FetchCallback getAllMailCallback) {
    Flows::RequestMails(m_alive, forceUpdateMails, std::move(mailStatusCallback), std::move(getAllMailCallback));
}

void MailData::TakeMailRewards(const pb::Mail& mail, TakeCallback takeRewardCallback) {
    const int64_t id = mail.mailid();
    if (std::find(m_taking.begin(), m_taking.end(), id) != m_taking.end()) {
        log::Info("[Mail] mail {} is being taken already", id);
        return;
    }
    m_taking.push_back(id);
    Flows::TakeOne(m_alive, id, std::move(takeRewardCallback));
}

void MailData::TakeAllMailRewards(TakeAllCallback takeAllCallback) {
    if (m_takingAll) {
        log::Info("[Mail] take-all is under way already");
        return;
    }
    m_takingAll = true;
    Flows::TakeAll(m_alive, m_store.UnusedIds(), std::move(takeAllCallback));
}

void MailData::DeleteAllUsedMails(DeleteCallback deleteCallback) {
    Flows::Delete(m_alive, m_store.UsedIds(), std::move(deleteCallback));
}

std::string MailData::MailCountGetter() const {
    return fmt::format("{}/{}", m_store.Mails().size(), kMailboxSize);
}

int32_t MailData::UnusedHeldCount() const {
    return static_cast<int32_t>(m_store.UnusedIds().size());
}

void MailData::RaiseCount() {
    OnUnuseMailCountChange.Invoke(UnusedHeldCount());
}

void MailData::Grant(const std::vector<schema::config::ItemCount>& rewards) {
    std::string granted;
    for (const schema::config::ItemCount& reward : rewards) {
        m_context.player.AddItem(reward.itemId, reward.count, player::EItemReason::Mail);
        granted += fmt::format("{}{} x{}", granted.empty() ? "" : ", ", reward.itemId, reward.count);
    }
    log::Info("[Mail] granted {}", granted.empty() ? std::string("nothing") : granted);
}

} // namespace orvel::social::mail
