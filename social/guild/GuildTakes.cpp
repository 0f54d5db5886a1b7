/*
 * Carries out the guild's reward takes and settles those that lost their reply. Gift packs and
 * helps share one path, RunTake, which passes the copy of the rewards to the journalled take
 * together with the request to send; lives gifts go through LifeGifts instead. Reply handlers look
 * the player data up again, since it may be gone by the time they run. The settle functions later
 * compare leftover helps with the guild's lives requests.
 */
#include "social/guild/GuildTakes.h"

#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/JournalledTake.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildChatRules.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "ui/level/lives/LifeGifts.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace orvel::social::guild {

namespace {

using player::EItemReason;
using player::TakeRoad;

// The end of one exchange, run once: by the reply, the failure, or the task's end when the request layer
// sent nothing and answered neither.
template <class Result> std::function<void(Result)> Once(std::type_identity_t<std::function<void(Result)>> end) {
    // Copies of the returned function share one flag, so whichever callback holding a copy fires
    // first ends the exchange and the others do nothing.
    return [over = std::make_shared<bool>(false), end = std::move(end)](Result result) {
        if (!*over) {
            *over = true;
            // The flag is already set here, so a call made from inside `end` is ignored too.
            end(std::move(result));
        }
    };
}

} // namespace

// The same id gives the same key, which lets SettleGuildLifeHelps match an entry that has no mate
// stored.
int64_t LifeHelpKey(std::string_view sender) {
    return player::TextTakeKey(sender);
}

namespace {

player::PlayerData* Owner() {
    return GuildServices::Player();
}

// One take of the guild's journal, sent when there is a network to send it.
void RunTake(
    TakeRoad road, EItemReason reason, const player::TakeCopy& copy,
    std::function<platform::Task<bool>(net::Network& network, player::TakeFailed onError, player::TakeAnswered onReply)>
        send,
    std::function<void(bool granted)> done) {
    net::Network* network = GuildServices::Network();
    const bool sent =
        network != nullptr && player::RunTake(
                                  Owner, road, reason, copy,
                                  [network, &send](player::TakeFailed onError, player::TakeAnswered onReply) {
                                      // `send` is captured by reference and is valid only until
                                      // this function returns, so the request has to be started
                                      // within the call.
                                      return send(*network, std::move(onError), std::move(onReply));
                                  },
                                  [done](std::optional<player::TakeRewards> granted) {
                                      if (done) {
                                          done(granted.has_value());
                                      }
                                  });
    // Covers both a missing network and a take that was not sent; a caller waiting on `done` would
    // otherwise hear nothing.
    if (!sent && done) {
        done(false);
    }
}

} // namespace

void TakeGuildGiftPack(int64_t mid, schema::config::ItemCount reward, std::function<void(bool granted)> done) {
    RunTake(
        TakeRoad::GuildGiftPack, EItemReason::GuildGiftPack, {mid, {{reward.itemId, reward.count}}},
        [mid](net::Network& network, player::TakeFailed onError, player::TakeAnswered onReply) {
            return network.GetGuildGiftPackRequest(
                schema::protocol::GiftPackMsgId(mid), [onError](const std::string& error) { onError(error); },
                [onReply, mid](const pb::TakeGuildGiftPackRewardReply& reply) {
                    // The claim mark is passed along with the verdict instead of being made here,
                    // so the take decides when it runs.
                    onReply(!GuildServices::Refused(reply), [mid] {
                        if (player::PlayerData* owner = Owner()) {
                            schema::protocol::MarkGiftPackClaimed(owner->MutableUserDB().mutable_base(), mid);
                        }
                    });
                });
        },
        std::move(done));
}

void HelpGuildLives(const pb::SendLife& request, std::function<void(bool granted)> done) {
    // Each help has a key of its own, with the mate it went to: a late or doubled reply of an earlier help
    // to the same mate settles nothing of this one.
    player::PlayerData* player = GuildServices::Player();
    const int64_t key =
        player != nullptr ? player::TakeJournal(*player, TakeRoad::GuildLifeHelp, EItemReason::GuildHelp).NextSequence()
                          : 0;
    // The sender goes in as the entry's subject, which SettleGuildLifeHelps reads back to find the
    // request.
    player::TakeCopy copy{key, {}, request.sender()};
    for (const schema::config::ItemCount& item : schema::config::LivesHelpReward(GuildControler::Instance().Settings())) {
        copy.rewards.emplace_back(item.itemId, item.count);
    }
    RunTake(
        TakeRoad::GuildLifeHelp, EItemReason::GuildHelp, copy,
        [sender = request.sender()](net::Network& network, player::TakeFailed onError, player::TakeAnswered onReply) {
            return network.GetHelpSendLifeRequest(
                GuildControler::Instance().guildID(), sender, [onError](const std::string& error) { onError(error); },
                [onReply](const pb::HelpSendLifeReply& reply) { onReply(!GuildServices::Refused(reply), {}); });
        },
        std::move(done));
}

void TakeLifeGifts(std::vector<int64_t> listed, std::function<void(std::optional<int32_t> lives)> done) {
    std::vector<int64_t> ids = player::TakeJournal::Unique(listed, "[Lives] the gifts taken");
    net::Network* network = GuildServices::Network();
    player::PlayerData* player = GuildServices::Player();
    // Begin comes last in the test, so no gift is journalled when the network or the player is
    // missing or the list is empty.
    if (network == nullptr || player == nullptr || ids.empty() || !ui::level::LifeGifts::Begin(*player, ids)) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    // Tells a failed request from a refusal, as both reach `end` without a count: a failure goes
    // to Unanswered, a refusal or a silent end to Finish.
    const auto failed = std::make_shared<bool>(false);
    const auto end =
        Once<std::optional<int32_t>>([ids, failed, done = std::move(done)](std::optional<int32_t> counted) {
            player::PlayerData* owner = GuildServices::Player();
            if (owner != nullptr && *failed) {
                ui::level::LifeGifts::Unanswered(*owner, ids);
            }
            // Finish gets the ids in the order they were sent, because the reply holds only a
            // count: with three ids and a count of 2, the first two are granted, 24 lives.
            const int32_t lives = owner != nullptr && !*failed ? ui::level::LifeGifts::Finish(*owner, ids, counted) : 0;
            if (done) {
                // An accepted reply gives a value even if the player data has gone, namely 0; an
                // empty result means no accepted reply.
                done(counted ? std::optional<int32_t>(lives) : std::nullopt);
            }
        });
    const platform::Task<bool> exchange = network->GetConsumeSendLifeRequest(
        ids,
        [end, failed](const std::string&) {
            *failed = true;
            // Must follow the setting of the flag, which `end` reads during this call.
            end(std::nullopt);
        },
        [end](const pb::ConsumeSendLifeReply& reply) {
            end(GuildServices::Refused(reply) ? std::nullopt : std::optional<int32_t>(reply.count()));
        });
    // The request layer may send nothing and answer neither callback.
    exchange.ContinueWith([end] { end(std::nullopt); });
}

void SettleGuildLifeHelps(player::PlayerData& player, const google::protobuf::RepeatedPtrField<pb::SendLife>& requests,
                          std::string_view userId) {
    // `requests` has to be the guild's complete list. A help whose request is not found resolves
    // as Spent, so an empty list would settle each help asked about that way.
    player::TakeJournal journal(player, TakeRoad::GuildLifeHelp, EItemReason::GuildHelp);
    journal.Resolve([&](int64_t key) {
        // An entry of an older save has no mate: its key is the mate's id hashed.
        const std::string mate = journal.Subject(key);
        const auto request = std::find_if(requests.begin(), requests.end(), [&](const pb::SendLife& life) {
            return mate.empty() ? LifeHelpKey(life.sender()) == key : life.sender() == mate;
        });
        if (request == requests.end()) {
            return player::TakeState::Spent;
        }
        const auto& helpers = request->helpers();
        // The request is still there: the player's id among its helpers proves the help arrived,
        // otherwise it is Open.
        return std::find(helpers.begin(), helpers.end(), userId) != helpers.end() ? player::TakeState::Spent
                                                                                  : player::TakeState::Open;
    });
}

void SettleGuildLifeHelpsAtStart(player::PlayerData& player, int32_t guildId) {
    player::TakeJournal journal(player, TakeRoad::GuildLifeHelp, EItemReason::GuildHelp);
    std::vector<int64_t> keys = journal.Keys();
    // Helps in flight still have their own reply to come, so they are no reason to fetch.
    std::erase_if(keys, [&](int64_t key) { return journal.InFlight(key); });
    net::Network* network = GuildServices::Network();
    // Without a guild or a network there is nothing to compare with, and the entries stay in the
    // journal.
    if (keys.empty() || guildId == 0 || network == nullptr) {
        return;
    }
    platform::log::Info("[Guild] {} life helps without their reply: asking the guild's lives requests", keys.size());
    (void)network->GetGuildMsgsRequest(
        guildId, [](const std::string& error) { platform::log::Warning("[Guild] the lives requests: {}", error); },
        [](const pb::GetGuildMsgsReply& reply) {
            player::PlayerData* owner = GuildServices::Player();
            // The reply comes after this function has returned, so the player is looked up again
            // instead of capturing the reference. A refused reply settles nothing, as its missing
            // requests would look like spent helps.
            if (owner != nullptr && !GuildServices::Refused(reply)) {
                SettleGuildLifeHelps(*owner, reply.lifes(), owner->UserId());
            }
        });
}

} // namespace orvel::social::guild
