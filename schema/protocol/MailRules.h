#pragma once
// The mailbox: the mail store of the player state, what each mail reply does to it, the expiry test, the
// take-all sums and the link tag of a mail's text. A mail reply without a CommonReply counts as a failed
// exchange.

#include "schema/config/TableText.h"
#include "schema/protocol/RequestIdentity.h"

#include "PBMail.pb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvel::schema::protocol {

// Expired once ExpiredTime is at most the client's own clock (Unix seconds, not the server time).
bool MailExpired(const pb::Mail& mail, int64_t nowUnix);
// The target of the first `<link="...">` in the text: one or more characters other than a double quote
// between the quotes; nothing without one.
std::optional<std::string> MailLinkTarget(std::string_view content);
// Rewards summed per item id, one entry per id in the order the ids first occur.
std::vector<config::ItemCount> SumMailRewards(std::span<const pb::Mail* const> mails);

pb::TakeMailRewardsRequest BuildTakeMailRequest(const RequestIdentity& identity, int64_t mailId);
pb::TakeAllMailRewardsRequest BuildTakeAllMailsRequest(const RequestIdentity& identity, std::span<const int64_t> ids);
pb::DeleteMailUsedRequest BuildDeleteMailsRequest(const RequestIdentity& identity, std::span<const int64_t> ids);

class MailStore {
public:
    // The kept mails in the server's order.
    const std::vector<pb::Mail>& Mails() const { return m_mails; }
    const pb::Mail* Find(int64_t mailId) const;
    // Used: listed with a non-zero Status, or taken since the list arrived.
    bool IsUsed(const pb::Mail& mail) const;
    // The count the mail icon compares the server's with.
    int32_t UnusedCount() const { return m_unusedCount; }
    // The ids a take-all sends (unused, list order) and a delete sends (used).
    std::vector<int64_t> UnusedIds() const;
    std::vector<int64_t> UsedIds() const;

    // True when the mailbox is to be fetched: always after the icon's first exchange; otherwise when the
    // server's count is above 0 and differs from the client's. A differing count is taken over.
    bool ApplyStatusReply(const pb::GetUserMailStatusReply& reply, bool firstExchange);
    // Keeps the unexpired mails in reply order (a repeated id once, as first listed), records the used ones and
    // recounts; true when applied.
    bool ApplyMailsReply(const pb::GetUserMailReply& reply, int64_t nowUnix);
    // The taken mail's rewards (reason Mail); it becomes used and the count drops by one. Nothing for a failed
    // reply or a mail the store does not hold.
    std::optional<std::vector<config::ItemCount>> ApplyTakeReply(const pb::TakeMailRewardsReply& reply, int64_t mailId);
    // The summed rewards of the mails that were sent and that the reply lists (a mail the server did not
    // confirm is neither granted nor marked); those become used and the count is what stays unused.
    std::optional<std::vector<config::ItemCount>> ApplyTakeAllReply(const pb::TakeAllMailRewardsReply& reply,
                                                                    std::span<const int64_t> sentIds);
    // Removes exactly the ids the server deleted and forgets the used set.
    bool ApplyDeleteReply(const pb::DeleteMailUsedReply& reply);

private:
    void Recount();

    std::vector<pb::Mail> m_mails;
    std::unordered_set<int64_t> m_used;
    int32_t m_unusedCount = 0;
};

} // namespace orvel::schema::protocol
