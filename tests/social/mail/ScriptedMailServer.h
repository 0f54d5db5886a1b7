#pragma once
// A scripted mail server for the mailbox's tests and mail records to fill it with: each exchange answers a
// reply (or the same reply twice), fails (reported twice, as the request layer does) or stays open until the
// test releases it.

#include "social/mail/MailData.h"

#include "platform/core/Task.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::social::mail::test {

inline pb::Mail MakeMail(int64_t id, int32_t status, int64_t expires, std::vector<std::pair<int32_t, int32_t>> rewards = {}) {
    pb::Mail mail;
    mail.set_mailid(id);
    mail.set_title("Title " + std::to_string(id));
    mail.set_sendername("Orvel");
    mail.set_status(status);
    mail.set_expiredtime(expires);
    for (const auto& [item, count] : rewards) {
        pb::Reward* reward = mail.add_rewards();
        reward->set_id(item);
        reward->set_num(count);
    }
    return mail;
}

template <class Reply> Reply Accepted() {
    Reply reply;
    reply.mutable_commonreply()->set_code(0);
    return reply;
}
template <class Reply> Reply Refused(int32_t code = 7) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

// What one exchange does: answer with a reply, fail (reported twice, as the request layer does), or stay
// open until the test releases it; `twice` hands the reply over twice (a doubled answer).
template <class Reply> struct Script {
    std::optional<Reply> reply{};
    bool fail = false;
    bool hold = false;
    bool twice = false;
};

class ScriptedMailServer final : public IMailServer {
public:
    platform::Task<bool> GetMailStatus(net::ErrorCallback onError,
                                       MailReply<pb::GetUserMailStatusReply> onReply) override {
        sent.push_back("status");
        return Run(status, onError, onReply);
    }
    platform::Task<bool> GetAllMail(net::ErrorCallback onError, MailReply<pb::GetUserMailReply> onReply) override {
        sent.push_back("fetch");
        return Run(fetch, onError, onReply);
    }
    platform::Task<bool> TakeMailRewards(int64_t mailId, net::ErrorCallback onError,
                                         MailReply<pb::TakeMailRewardsReply> onReply) override {
        sent.push_back("take " + std::to_string(mailId));
        return Run(take, onError, onReply);
    }
    platform::Task<bool> TakeAllMailRewards(std::vector<int64_t> mails, net::ErrorCallback onError,
                                            MailReply<pb::TakeAllMailRewardsReply> onReply) override {
        sent.push_back("take all" + Ids(mails));
        return Run(takeAll, onError, onReply);
    }
    platform::Task<bool> DeleteAllUsedMails(std::vector<int64_t> mails, net::ErrorCallback onError,
                                            MailReply<pb::DeleteMailUsedReply> onReply) override {
        sent.push_back("delete" + Ids(mails));
        return Run(remove, onError, onReply);
    }

    bool IsOffline() const override { return offline; }

    // Completes the exchange that was held open.
    void Release() {
        ASSERT_FALSE(held.empty());
        auto release = std::move(held.front());
        held.pop_front();
        release();
    }

    Script<pb::GetUserMailStatusReply> status;
    Script<pb::GetUserMailReply> fetch;
    Script<pb::TakeMailRewardsReply> take;
    Script<pb::TakeAllMailRewardsReply> takeAll;
    Script<pb::DeleteMailUsedReply> remove;
    std::vector<std::string> sent;
    std::deque<std::function<void()>> held;
    bool offline = false; // no session: the panels prompt instead of sending

private:
    static std::string Ids(const std::vector<int64_t>& ids) {
        std::string text;
        for (int64_t id : ids) {
            text += " " + std::to_string(id);
        }
        return text;
    }
    template <class Reply>
    platform::Task<bool> Run(const Script<Reply>& script, const net::ErrorCallback& onError,
                             const MailReply<Reply>& onReply) {
        auto answer = [script, onError, onReply] {
            if (script.fail) {
                onError("timed out");
                onError("timed out");
                return false;
            }
            if (script.reply) {
                onReply(*script.reply);
                if (script.twice) {
                    onReply(*script.reply);
                }
            }
            return true;
        };
        if (!script.hold) {
            return platform::Task<bool>::FromResult(answer());
        }
        platform::TaskCompletionSource<bool> done;
        platform::Task<bool> task = done.GetTask();
        held.push_back([answer, done]() mutable { done.SetResult(answer()); });
        return task;
    }
};

} // namespace orvel::social::mail::test
