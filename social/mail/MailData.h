#pragma once
// The client's copy of the player's mailbox (`PlayerData.PlayerMail`), never saved: it polls how many mails
// are unused, fetches the list when that number changes, takes the rewards of one or of all mails and
// deletes the taken ones. A take's rewards are journalled in the save before it is sent and granted from that
// copy once the server has confirmed; a take the reply did not settle (a stop, a failure, a refusal, a mail
// the take-all reply omits) is settled by the next list, which the take asks for.
//
//   MailData& mail = *MailData::Of(player);
//   mail.RequestMails(/*forceUpdateMails=*/true, [](int32_t delta) { ... }, [] { ... });
//   mail.TakeAllMailRewards([](std::vector<MailReward> rewards, std::vector<int64_t> untaken) { ... });
//
// Requests return at once; their callbacks run later on the main thread, each exactly once per call (the
// single take and the take-all ignore a second call while theirs waits). A transport failure or a refusal
// grants nothing then; a refused status poll is silent. Take-all grants only the mails that were sent and that
// the accepted reply lists. Main thread only.

#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/TakeJournal.h"
#include "schema/protocol/MailRules.h"

#include "net/Http.h"
#include "platform/core/Task.h"

#include "PBMail.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::social::mail {

template <class Reply> using MailReply = std::function<void(const Reply& reply)>;

// The five mail operations of the game API, as the request layer sends them: a failure reaches `onError`
// (possibly twice), a reply (accepted or refused) reaches `onReply`; the task completes when the exchange
// is over, whatever its outcome.
class IMailServer {
public:
    virtual ~IMailServer() = default;
    virtual platform::Task<bool> GetMailStatus(net::ErrorCallback onError,
                                               MailReply<pb::GetUserMailStatusReply> onReply) = 0;
    virtual platform::Task<bool> GetAllMail(net::ErrorCallback onError, MailReply<pb::GetUserMailReply> onReply) = 0;
    virtual platform::Task<bool> TakeMailRewards(int64_t mailId, net::ErrorCallback onError,
                                                 MailReply<pb::TakeMailRewardsReply> onReply) = 0;
    virtual platform::Task<bool> TakeAllMailRewards(std::vector<int64_t> mails, net::ErrorCallback onError,
                                                    MailReply<pb::TakeAllMailRewardsReply> onReply) = 0;
    virtual platform::Task<bool> DeleteAllUsedMails(std::vector<int64_t> mails, net::ErrorCallback onError,
                                                    MailReply<pb::DeleteMailUsedReply> onReply) = 0;
    // No session or no network: the panels prompt instead of sending.
    virtual bool IsOffline() const { return false; }
};

// `UIKxGetPanel.RecordCurrentPacks`: one reward line of the take-all result.
struct MailReward {
    int32_t Id = 0;
    int32_t Num = 0;
    bool operator==(const MailReward&) const = default;
};

struct MailDataContext {
    player::PlayerData& player;
    // The request layer; null while there is no game connection (requests then fail at once).
    std::function<IMailServer*()> server;
    // The game clock in Unix seconds (UTC).
    std::function<int64_t()> nowUnix;
};

class MailData final : public player::IFeatureController {
public:
    static constexpr int32_t kMailboxSize = 50;

    explicit MailData(MailDataContext context);
    ~MailData() override;
    MailData(const MailData&) = delete;
    MailData& operator=(const MailData&) = delete;

    // The player's mailbox; null when the slot holds none.
    static MailData* Of(player::PlayerData& player);

    using StatusCallback = std::function<void(int32_t delta)>;
    using FetchCallback = std::function<void()>;
    using TakeCallback = std::function<void(bool taken)>;
    using TakeAllCallback = std::function<void(std::vector<MailReward> rewards, std::vector<int64_t> untaken)>;
    // Null: the exchange failed (a refusal calls nothing back).
    using DeleteCallback = std::function<void(const pb::DeleteMailUsedReply* reply)>;

    // Polls the unused count; fetches the list when the count changed to above 0 or when forced. The status
    // callback gets the change of the stored count; the fetch callback runs when everything is over.
    void RequestMails(bool forceUpdateMails, StatusCallback mailStatusCallback, FetchCallback getAllMailCallback);
    void TakeMailRewards(const pb::Mail& mail, TakeCallback takeRewardCallback);
    void TakeAllMailRewards(TakeAllCallback takeAllCallback);
    void DeleteAllUsedMails(DeleteCallback deleteCallback);

    // --- what the panels read ---
    // "{0}/50" with the number of held mails.
    std::string MailCountGetter() const;
    const std::vector<pb::Mail>& AllMailsCache() const { return m_store.Mails(); }
    bool IsUsed(const pb::Mail& mail) const { return m_store.IsUsed(mail); }
    bool HasUsedMails() const { return !m_store.UsedIds().empty(); }
    const pb::Mail* Find(int64_t mailId) const { return m_store.Find(mailId); }
    int32_t localMailCount() const { return m_store.UnusedCount(); }
    // Held mails not taken yet.
    int32_t UnusedHeldCount() const;
    bool IsTakingAll() const { return m_takingAll; }
    // No request layer, or it holds no session or has no network.
    bool IsOffline() const {
        const IMailServer* server = m_context.server ? m_context.server() : nullptr;
        return server == nullptr || server->IsOffline();
    }

    // Raised with the number of held mails not taken yet.
    player::Event<int32_t> OnUnuseMailCountChange;
    // Raised once an accepted list has replaced the held mails.
    player::Event<> OnMailListArrived;

private:
    struct Flows;
    void RaiseCount();
    static player::TakeRewards RewardsOf(const pb::Mail& mail);
    // Settles the journalled takes against the server's list (takes in flight wait for their reply).
    void ResolveJournal(const pb::GetUserMailReply& reply);
    static void LogGranted(const player::TakeRewards& rewards);
    // How a take's exchange ended: a failure with no reply may still have reached the server.
    struct TakeOutcome {
        bool failed = false;
        bool replied = false;
    };
    // Takes a reply did not settle: kept in doubt after a failure with no reply, released otherwise, and
    // settled by the list asked for then (a take sent again and unanswered waits for a later one).
    void Unsettled(std::span<const int64_t> ids, const TakeOutcome& outcome, bool sentAgain);
    // Sends the takes in doubt a list showed open again, with the same ids.
    void SendAgain(std::vector<int64_t> ids);

    MailDataContext m_context;
    schema::protocol::MailStore m_store;
    player::TakeJournal m_journal;
    bool m_takingAll = false;
    std::vector<int64_t> m_taking;
    // Dropped with the object: late replies find it gone.
    std::shared_ptr<MailData*> m_alive;
};

} // namespace orvel::social::mail
