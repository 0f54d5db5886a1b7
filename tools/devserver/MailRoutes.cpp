// The development server's mailboxes: each player who first asks finds the world's mails (a welcome gift,
// a news mail whose rewards wait behind a link, a bonus that expires within the hour and one already
// expired), takes them once, and deletes the taken ones.

#include "DevServer.h"
#include "RouteReplies.h"

#include "platform/core/Log.h"

#include "PBMail.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
namespace log = platform::log;

// Also the answer for a mail that is there but already taken or expired.
constexpr int32_t kNoSuchMail = 1;

// Shared by the mail handlers. `Box` does not lock, so hold `mutex` for the call and for as long
// as its reference is used.
struct Mailboxes {
    std::mutex mutex;
    // The transparent `std::less<>` lets a `string_view` be looked up without building a string
    // first.
    std::map<std::string, std::vector<pb::Mail>, std::less<>> byUser;
    // Counts on across players, so no two mails share an id: the first player gets 9001 to 9004,
    // the next 9005 to 9008.
    int64_t nextId = 9001;
};

// The status is left at its default 0, which `Takeable` reads as not yet taken. `expires` is a
// point in time in Unix seconds, not a duration.
pb::Mail WorldMail(int64_t id, std::string_view user, std::string title, std::string content, int64_t expires,
                   std::vector<std::pair<int32_t, int32_t>> rewards) {
    pb::Mail mail;
    mail.set_mailid(id);
    mail.set_accountid(std::string(user));
    mail.set_title(std::move(title));
    mail.set_content(std::move(content));
    mail.set_senderid("orvel");
    mail.set_sendername("The Orvel team");
    mail.set_expiredtime(expires);
    for (const auto& [item, count] : rewards) {
        pb::Reward* reward = mail.add_rewards();
        reward->set_id(item);
        reward->set_num(count);
    }
    return mail;
}

// The world's mails of a player, made on the first question.
std::vector<pb::Mail>& Box(Mailboxes& boxes, std::string_view user, int64_t now) {
    // An existing box is returned even when it is empty, so deleted mails do not come back with
    // the next request.
    auto it = boxes.byUser.find(user);
    if (it != boxes.byUser.end()) {
        return it->second;
    }
    // Expiry times count from this first request, not from the server's start: a player who first
    // asks at 1000000 has the bonus until 1002700.
    std::vector<pb::Mail> mails;
    auto id = [&boxes] { return boxes.nextId++; };
    mails.push_back(WorldMail(id(), user, "Welcome to Orvel!", "Here is a little gift to start your story.",
                              now + 7 * 86400, {{11, 50}, {12, 3}}));
    mails.push_back(WorldMail(id(), user, "Salon news",
                              "A new season of looks is here. Read the <link=\"https://orvel.example/news\">news</link> "
                              "to claim your gift.",
                              now + 3 * 86400, {{11, 20}, {1, 1}}));
    mails.push_back(WorldMail(id(), user, "Weekend bonus", "Claim it before it melts away!", now + 45 * 60, {{11, 10}}));
    // An hour in the past already, so it is listed but can never be taken.
    mails.push_back(WorldMail(id(), user, "Last week's gift", "This one has expired.", now - 3600, {{11, 99}}));
    // Map entries stay in place when others are added, so the returned reference survives new
    // players.
    return boxes.byUser.emplace(std::string(user), std::move(mails)).first->second;
}

// Takes the reply by value to set its code, so handlers can pass a fresh message and refusals
// differ by the code alone.
template <class Reply> GameServerFake::Answer MailAnswer(Reply reply, int32_t code = 0) {
    reply.mutable_commonreply()->set_code(code);
    return GameServerFake::Reply(reply);
}

// A mail is gone at the very second it expires: with an expiry of 5000 it can be taken at 4999 but
// not at 5000.
bool Takeable(const pb::Mail& mail, int64_t now) {
    return mail.status() == 0 && mail.expiredtime() > now;
}

} // namespace

// The handlers share one `Mailboxes` through their captures and use `this` for the clock, so they
// must not run once the server object is gone.
void DevServer::AddMailRoutes() {
    auto boxes = std::make_shared<Mailboxes>();
    // Registers a path and notes it in `m_storePaths` in one step, so the two cannot drift apart.
    const auto route = [this](std::string_view path, GameServerFake::Handler handler) {
        m_storePaths.insert(std::string(path));
        m_server.Handle(path, std::move(handler));
    };
    route("brindle/getmailsstatus", [this, boxes](const Received& request) {
        const auto query = Parsed<pb::GetUserMailStatusRequest>(request);
        std::lock_guard lock(boxes->mutex);
        const int64_t now = Now();
        const auto& box = Box(*boxes, query.accountid(), now);
        pb::GetUserMailStatusReply reply;
        // Counts what could be taken right now; a mail that expires drops out without any request
        // touching it.
        reply.set_mailunusenum(static_cast<int32_t>(
            std::count_if(box.begin(), box.end(), [now](const pb::Mail& mail) { return Takeable(mail, now); })));
        return MailAnswer(reply);
    });
    route("brindle/getmails", [this, boxes](const Received& request) {
        const auto query = Parsed<pb::GetUserMailRequest>(request);
        std::lock_guard lock(boxes->mutex);
        pb::GetUserMailReply reply;
        // Lists the whole box, with taken and expired mails too; the client tells them apart by
        // status and expiry.
        for (const pb::Mail& mail : Box(*boxes, query.accountid(), Now())) {
            *reply.add_mails() = mail;
        }
        return MailAnswer(reply);
    });
    route("brindle/takemail", [this, boxes](const Received& request) {
        const auto query = Parsed<pb::TakeMailRewardsRequest>(request);
        std::lock_guard lock(boxes->mutex);
        const int64_t now = Now();
        for (pb::Mail& mail : Box(*boxes, query.accountid(), now)) {
            // Marking the status under the lock is what makes a mail pay once: of two requests for
            // it, the second finds status 1 and falls through to the refusal.
            if (mail.mailid() == query.mailid() && Takeable(mail, now)) {
                mail.set_status(1);
                log::Info("[devserver] mail {} taken by '{}'", mail.mailid(), query.accountid());
                return MailAnswer(pb::TakeMailRewardsReply());
            }
        }
        return MailAnswer(pb::TakeMailRewardsReply(), kNoSuchMail);
    });
    route("brindle/takeallmails", [this, boxes](const Received& request) {
        const auto query = Parsed<pb::TakeAllMailRewardsRequest>(request);
        std::lock_guard lock(boxes->mutex);
        const int64_t now = Now();
        pb::TakeAllMailRewardsReply reply;
        for (pb::Mail& mail : Box(*boxes, query.accountid(), now)) {
            // The request's ids pick the mails; ids not in this player's box are passed over
            // without an error.
            const bool asked = std::find(query.mails().begin(), query.mails().end(), mail.mailid()) != query.mails().end();
            if (asked && Takeable(mail, now)) {
                mail.set_status(1);
                // The reply names the mails taken by this request. Asked for 9001 and 9004 in a
                // fresh box, it holds 9001, since 9004 has expired, and the code is still 0.
                reply.add_mails(mail.mailid());
            }
        }
        log::Info("[devserver] {} mails taken at once by '{}'", reply.mails_size(), query.accountid());
        return MailAnswer(reply);
    });
    route("brindle/deletemails", [this, boxes](const Received& request) {
        const auto query = Parsed<pb::DeleteMailUsedRequest>(request);
        std::lock_guard lock(boxes->mutex);
        auto& box = Box(*boxes, query.accountid(), Now());
        pb::DeleteMailUsedReply reply;
        // The predicate also fills the reply, so the ids returned are exactly the mails removed.
        std::erase_if(box, [&](const pb::Mail& mail) {
            const bool asked = std::find(query.mails().begin(), query.mails().end(), mail.mailid()) != query.mails().end();
            // An untaken mail stays, even when it has expired, so no reward is lost by a delete.
            if (asked && mail.status() != 0) {
                reply.add_mails(mail.mailid());
                return true;
            }
            return false;
        });
        return MailAnswer(reply);
    });
}

} // namespace orvel::tools::devserver
