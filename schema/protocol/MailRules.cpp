/*
 * The player's mailbox is held as a mail list, a set of used ids and an unused count, and the
 * server's replies are applied to it. A status reply tells whether to fetch, a list reply rebuilds
 * all three members, and the take replies return the rewards to grant and mark their mails used. A
 * failed reply changes nothing. The free functions supply the expiry test, link search, reward
 * sums and requests around the store.
 */
#include "schema/protocol/MailRules.h"

#include "platform/core/Log.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <unordered_map>

namespace orvel::schema::protocol {

namespace log = platform::log;

bool MailExpired(const pb::Mail& mail, int64_t nowUnix) {
    // A mail whose expiry equals the current second is already expired.
    return mail.expiredtime() <= nowUnix;
}

std::optional<std::string> MailLinkTarget(std::string_view content) {
    static constexpr std::string_view kOpen = "<link=\"";
    // The search resumes after a tag with an empty target, so a text with an empty link followed
    // by one to shop yields shop.
    for (size_t at = content.find(kOpen); at != std::string_view::npos; at = content.find(kOpen, at + 1)) {
        const size_t start = at + kOpen.size();
        const size_t close = content.find('"', start);
        // Without another quote there can be no later tag either, since the opening text itself
        // contains one; stopping here loses nothing.
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        if (close > start) {
            return std::string(content.substr(start, close - start));
        }
    }
    return std::nullopt;
}

std::vector<config::ItemCount> SumMailRewards(std::span<const pb::Mail* const> mails) {
    std::vector<config::ItemCount> sums;
    // Maps an item id to its index in sums, which keeps the order of first occurrence that the
    // hash map alone would lose.
    std::unordered_map<int32_t, size_t> position;
    for (const pb::Mail* mail : mails) {
        for (const pb::Reward& reward : mail->rewards()) {
            // The size passed is the index the new entry is about to get, so the push_back must
            // follow at once. For a known id emplace changes nothing and returns the existing
            // index. Rewards 5x2, 7x1, 5x3 end as 5x5, 7x1.
            const auto [it, inserted] = position.emplace(reward.id(), sums.size());
            if (inserted) {
                sums.push_back({reward.id(), 0});
            }
            config::ItemCount& sum = sums[it->second];
            // Added in 64 bits and clamped after each step, so a huge total stays at the 32-bit
            // limit instead of wrapping round.
            const int64_t total = static_cast<int64_t>(sum.count) + reward.num();
            sum.count = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
        }
    }
    return sums;
}

pb::TakeMailRewardsRequest BuildTakeMailRequest(const RequestIdentity& identity, int64_t mailId) {
    auto request = MakeRequest<pb::TakeMailRewardsRequest>(identity);
    request.set_mailid(mailId);
    return request;
}

pb::TakeAllMailRewardsRequest BuildTakeAllMailsRequest(const RequestIdentity& identity, std::span<const int64_t> ids) {
    auto request = MakeRequest<pb::TakeAllMailRewardsRequest>(identity);
    // The ids go out in the given order and repeats are not removed.
    request.mutable_mails()->Add(ids.begin(), ids.end());
    return request;
}

pb::DeleteMailUsedRequest BuildDeleteMailsRequest(const RequestIdentity& identity, std::span<const int64_t> ids) {
    auto request = MakeRequest<pb::DeleteMailUsedRequest>(identity);
    request.mutable_mails()->Add(ids.begin(), ids.end());
    return request;
}

const pb::Mail* MailStore::Find(int64_t mailId) const {
    const auto it =
        std::find_if(m_mails.begin(), m_mails.end(), [&](const pb::Mail& mail) { return mail.mailid() == mailId; });
    // The pointer refers into m_mails; do not keep it across a list or delete reply, which rebuild
    // or shift that vector.
    return it == m_mails.end() ? nullptr : &*it;
}

bool MailStore::IsUsed(const pb::Mail& mail) const {
    // Taking a mail does not alter the stored copy's Status, so the set of taken ids has to be
    // asked as well.
    return mail.status() != 0 || m_used.count(mail.mailid()) != 0;
}

std::vector<int64_t> MailStore::UnusedIds() const {
    std::vector<int64_t> ids;
    for (const pb::Mail& mail : m_mails) {
        if (!IsUsed(mail)) {
            ids.push_back(mail.mailid());
        }
    }
    return ids;
}

std::vector<int64_t> MailStore::UsedIds() const {
    std::vector<int64_t> ids;
    for (const pb::Mail& mail : m_mails) {
        if (IsUsed(mail)) {
            ids.push_back(mail.mailid());
        }
    }
    return ids;
}

void MailStore::Recount() {
    // Counts from the held list, replacing whatever number a status reply may have put there. Call
    // it after the list and the used set are both up to date.
    m_unusedCount = static_cast<int32_t>(
        std::count_if(m_mails.begin(), m_mails.end(), [&](const pb::Mail& mail) { return !IsUsed(mail); }));
}

bool MailStore::ApplyStatusReply(const pb::GetUserMailStatusReply& reply, bool firstExchange) {
    if (!ReplySucceeded(reply)) {
        // The first exchange leads to a fetch even when it fails; the count stays as it is.
        return firstExchange;
    }
    bool fetch = firstExchange;
    // If 3 are held and the server says 0, the 0 is taken over without a fetch. If it says 4, the
    // count becomes 4 and a fetch follows. Equal counts fetch only on the first exchange.
    if (reply.mailunusenum() != m_unusedCount) {
        m_unusedCount = reply.mailunusenum();
        fetch = fetch || reply.mailunusenum() > 0;
    }
    return fetch;
}

bool MailStore::ApplyMailsReply(const pb::GetUserMailReply& reply, int64_t nowUnix) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    // Cleared only once the reply is known to have succeeded, so a failed fetch keeps the old
    // mailbox.
    m_mails.clear();
    m_used.clear();
    std::unordered_set<int64_t> listed;
    int32_t repeats = 0;
    for (const pb::Mail& mail : reply.mails()) {
        // The id is noted before the expiry test, so if the first listing has expired, a later
        // repeat of that id is dropped too.
        if (!listed.insert(mail.mailid()).second) {
            ++repeats;
            continue;
        }
        if (MailExpired(mail, nowUnix)) {
            continue;
        }
        m_mails.push_back(mail);
        if (mail.status() != 0) {
            m_used.insert(mail.mailid());
        }
    }
    if (repeats > 0) {
        log::Warning("[Mail] the mailbox repeats {} of its {} mail ids: each mail is kept once, as first listed",
                     repeats, reply.mails_size());
    }
    Recount();
    return true;
}

std::optional<std::vector<config::ItemCount>> MailStore::ApplyTakeReply(const pb::TakeMailRewardsReply& reply,
                                                                        int64_t mailId) {
    if (!ReplySucceeded(reply)) {
        return std::nullopt;
    }
    const pb::Mail* mail = Find(mailId);
    // Rewards come from the held mail, not from the reply, so without it there is nothing to
    // grant.
    if (mail == nullptr) {
        log::Warning("[Mail] taken mail {} is not in the list; nothing is granted", mailId);
        return std::nullopt;
    }
    // An array of one lets the shared sum merge an item that the mail lists twice.
    const pb::Mail* one[] = {mail};
    std::vector<config::ItemCount> rewards = SumMailRewards(one);
    m_used.insert(mailId);
    // The count may have come from the server rather than the list, so it is lowered by one and
    // kept at 0 or above.
    m_unusedCount = std::max(0, m_unusedCount - 1);
    return rewards;
}

std::optional<std::vector<config::ItemCount>> MailStore::ApplyTakeAllReply(const pb::TakeAllMailRewardsReply& reply,
                                                                           std::span<const int64_t> sentIds) {
    if (!ReplySucceeded(reply)) {
        return std::nullopt;
    }
    // A set of the confirmed ids, so each sent id can be looked up quickly.
    const std::unordered_set<int64_t> listed(reply.mails().begin(), reply.mails().end());
    std::vector<const pb::Mail*> taken;
    for (int64_t id : sentIds) {
        if (listed.count(id) == 0) {
            log::Warning("[Mail] mail {} was sent for take-all but the reply does not list it; not granted", id);
            continue;
        }
        if (const pb::Mail* mail = Find(id)) {
            // The search in taken is needed because mails become used only after the loop; without
            // it a repeated id would be paid twice. Sent 1, 2, 2, 3 with 2, 3, 4 confirmed and
            // mail 3 already used grants mail 2 once.
            if (std::find(taken.begin(), taken.end(), mail) == taken.end() && !IsUsed(*mail)) {
                taken.push_back(mail);
            }
        }
    }
    // The result may be an empty list when no mail qualified, which differs from the missing value
    // of a failed reply. The pointers are still good, as the loop leaves m_mails alone.
    std::vector<config::ItemCount> sums = SumMailRewards(taken);
    for (const pb::Mail* mail : taken) {
        m_used.insert(mail->mailid());
    }
    Recount();
    return sums;
}

bool MailStore::ApplyDeleteReply(const pb::DeleteMailUsedReply& reply) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    const std::unordered_set<int64_t> deleted(reply.mails().begin(), reply.mails().end());
    // The remaining mails keep their order, and confirmed ids that are not held are ignored.
    m_mails.erase(std::remove_if(m_mails.begin(), m_mails.end(),
                                 [&](const pb::Mail& mail) { return deleted.count(mail.mailid()) != 0; }),
                  m_mails.end());
    m_used.clear();
    return true;
}

} // namespace orvel::schema::protocol
