/*
 * Turns share-code presses and the poll into server requests and applies the accepted replies to
 * the player's record. Drawing and confirming a code need only a reply handler, while the two gift
 * takes go through RunShareTake, which ties the journal entry, the request and the grant together.
 * Each poll reply also passes through SettleJournal, which closes entries left by takes that got
 * no answer. Replies can arrive after the state is destroyed, so the handlers test a token from
 * m_lifetime before they use `this`.
 */
#include "liveops/share_code/ShareCodeState.h"

#include "liveops/activity/ActivityContext.h"

#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "player/JournalledTake.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/ShareFriendTables.h"
#include "shell/config/ConfigManager.h"

#include <algorithm>
#include <utility>

namespace orvel::liveops::share_code {

namespace cfg = ::Orvel::Match3::Config;

namespace {

IShareCodeServer& OrNone(IShareCodeServer* server) {
    static IShareCodeServer none;
    return server != nullptr ? *server : none;
}

activity::IActivityScreens& OrNone(activity::IActivityScreens* screens) {
    static activity::IActivityScreens none;
    return screens != nullptr ? *screens : none;
}

// A transport failure ends the request without a message.
void Silent(std::string_view) {}

// Copies of a reply handler then share one callback instead of copying its captures. The pointer
// is never null but the function inside may be empty, so an optional callback is tested as
// `*callback`.
template <class F> auto Shared(F f) {
    return std::make_shared<F>(std::move(f));
}

// The road and the reason must match those RunShareTake is given for the same gift, or lookups
// here would not find its entries.
player::TakeJournal GiftJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::ShareCodeGift, player::EItemReason::ShareActivity);
}

player::TakeJournal StageJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::ShareCodeStage, player::EItemReason::ShareActivity);
}

// The key older saves gave a friend's code as typed (kept positive); a code is now keyed by the journal's
// sequence, with the code as typed as its subject.
int64_t OlderCodeKey(std::string_view code) {
    // Clears the top bit: a value with all 64 bits set becomes 9223372036854775807. The mask has
    // to stay as it is, or entries in older saves would no longer match their code.
    return player::TextTakeKey(code) & 0x7fffffffffffffffll;
}

// The code a gift's entry was written for, in either form, is `code`.
bool GiftOf(const player::TakeJournal& journal, int64_t key, std::string_view code) {
    // An entry with a subject is compared by text alone, because its key is a sequence number that
    // says nothing about the code. The comparison is exact, so case and spaces count.
    const std::string subject = journal.Subject(key);
    return subject.empty() ? OlderCodeKey(code) == key : subject == code;
}

// Whether the record's taken stages (bit n: the table's n-th stage, from 1) hold the stage of this id.
bool StageTaken(const cfg::PBShareFriendConfigStages* stages, uint32_t rewards, int64_t stageId) {
    if (stages == nullptr) {
        return false;
    }
    // The bit follows the stage's place in the table, not its id. With rewards 10 (binary 1010),
    // bits 1 and 3 are set, so the first and third stages are taken. The bound of 32 keeps the
    // shift defined for a 32-bit value; a stage beyond the 31st reads as not taken.
    for (int n = 1; n <= stages->stageconfigs_size() && n < 32; ++n) {
        if (stages->stageconfigs(n - 1).key() == stageId) {
            return (rewards & (1u << n)) != 0;
        }
    }
    return false;
}

} // namespace

// The context holds references and plain pointers, so what they point to must outlive this object.
// The takes also hand the player and the server to handlers that may run after the state is gone.
ShareCodeState::ShareCodeState(ShareCodeContext context) : m_context(context) {}

ShareCodeState::~ShareCodeState() {
    // Expires the watched tokens before any member is destroyed, so a late reply finds `alive`
    // expired and leaves `this` alone.
    m_lifetime.Reset();
}

const std::string& ShareCodeState::OwnCode() const {
    // Refers into the player's record, which a later reply can replace; a caller that keeps the
    // code across a request needs a copy.
    return m_context.player.ShareActivityData().token();
}

bool ShareCodeState::Refused(const ::pb::CommonReply& reply, std::string_view request, std::string_view toast) const {
    // Zero is the protobuf default, so a reply that carries no CommonReply counts as accepted.
    if (reply.code() <= 0) {
        return false;
    }
    platform::log::Debug("{} have err:{},{}", request, reply.code(), m_context.player.UserId());
    if (!toast.empty()) {
        OrNone(m_context.screens).ShowTip(toast);
    }
    return true;
}

player::TakeRewards ShareCodeState::GiftItems(int32_t giftId) const {
    const auto* gifts = m_context.configs.Get<cfg::PBShareFriendGifts>();
    if (gifts == nullptr) {
        return {};
    }
    return schema::config::ItemPairs(schema::config::ShareFriendGiftItems(*gifts, giftId));
}

player::TakeRewards ShareCodeState::StageItems(int32_t stageId) const {
    player::TakeRewards items;
    // A stage names a gift id, which GiftItems turns into items. The loop does not stop at a
    // match, so entries that share a key add up; an unknown stage gives an empty list.
    if (const auto* stages = m_context.configs.Get<cfg::PBShareFriendConfigStages>()) {
        for (const auto& entry : stages->stageconfigs()) {
            if (entry.key() == stageId) {
                const player::TakeRewards gift = GiftItems(entry.value().gifts());
                items.insert(items.end(), gift.begin(), gift.end());
            }
        }
    }
    return items;
}

void ShareCodeState::ShowGranted(const player::TakeRewards& granted) const {
    // This only displays what the journal has already granted; an empty grant opens no reward
    // screen.
    if (!granted.empty()) {
        OrNone(m_context.screens).ShowReward(granted, "");
    }
}

void ShareCodeState::SettleJournal(const ::pb::ActivitySharedToken& record) {
    // An activated code the record lists was spent; one it does not was not (or is still on its way).
    const player::TakeJournal gifts = GiftJournal(m_context.player);
    // The callback reads subjects through `gifts`, a second handle on the same journal, while the
    // temporary one resolves the entries.
    ShowGranted(GiftJournal(m_context.player).Resolve([&](int64_t key) {
        const auto& activated = record.activeids();
        return std::any_of(activated.begin(), activated.end(),
                           [&](const auto& code) { return GiftOf(gifts, key, code.first); })
                   ? player::TakeState::Spent
                   : player::TakeState::Open;
    }));
    // Without the stage table StageTaken answers false, so the stage entries stay open for a later
    // record instead of being granted on a guess.
    const uint32_t taken = record.rewards();
    const auto* stages = m_context.configs.Get<cfg::PBShareFriendConfigStages>();
    ShowGranted(StageJournal(m_context.player).Resolve([stages, taken](int64_t stage) {
        return StageTaken(stages, taken, stage) ? player::TakeState::Spent : player::TakeState::Open;
    }));
}

bool ShareCodeState::PromptIfOffline() {
    // A missing server does not count as offline: there is no prompt, and the caller goes on.
    if (m_context.server == nullptr || !m_context.server->IsOffline()) {
        return false;
    }
    platform::log::Info("[ShareCode] offline: nothing is sent");
    OrNone(m_context.screens).PromptOffline();
    return true;
}

void ShareCodeState::UpdateActivityData(std::function<void(bool ok)> done) {
    // Returns without calling `done`, so a caller cannot count on hearing back from each poll.
    if (m_context.server != nullptr && m_context.server->IsOffline()) {
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .GetSharedTokenData(
            [this, alive, callback](const ::pb::GetSharedTokenInfoReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "GetSharedTokenInfoRequest", "");
                if (ok) {
                    // The copy is replaced before settling, so the new record is already in place
                    // when a settled gift is shown.
                    m_context.player.UpdateShareActivityData(reply.token());
                    SettleJournal(reply.token());
                }
                // `done` defaults to an empty function, which must not be called.
                if (*callback) {
                    (*callback)(ok);
                }
            },
            Silent);
}

void ShareCodeState::GenerateCode(std::function<void(std::string words)> done) {
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .GenSharedToken(
            [this, alive, callback](const ::pb::GenSharedTokenReply& reply) {
                // The token is tested first: Refused reads members, and the short circuit keeps it
                // from running on a destroyed state.
                if (alive.expired() ||
                    Refused(reply.commonreply(), "GetSharedTokenInfoRequest", "shared_token_infoerr")) {
                    return;
                }
                platform::log::Debug("GetSharedTokenInfoRequest");
                // The table is fetched when the reply arrives. If it is missing the candidate is
                // empty, and ConfirmCode will not send it.
                const auto* words = m_context.configs.Get<cfg::PBShareFriendWords>();
                (*callback)(words != nullptr ? schema::config::ReadableShareCode(*words, reply.token())
                                             : std::string());
            },
            Silent);
}

void ShareCodeState::ConfirmCode(std::string words, std::function<void(bool ok)> done) {
    if (words.empty()) {
        return; // a candidate without words cannot be confirmed: the player draws again
    }
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .ConfirmSharedToken(
            words,
            [this, alive, callback, words](const ::pb::ConfirmSharedTokenReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "ConfirmSharedTokenRequest", "confirm_token_infoerr");
                if (ok) {
                    ::pb::ActivitySharedToken copy = m_context.player.ShareActivityData();
                    // The record is copied whole and only its token changed, so activations and
                    // taken stages survive. The words are the ones that were sent, which is why
                    // the handler captures them.
                    copy.set_token(words);
                    m_context.player.UpdateShareActivityData(copy);
                }
                (*callback)(ok);
            },
            Silent);
}

void ShareCodeState::ActivateFriendCode(std::string typed, std::function<void(bool ok)> done) {
    // Comes before the offline test, so a repeated code gets its tip even without a connection.
    if (typed.empty() || m_context.player.ShareActivityActiveIds().contains(typed)) {
        OrNone(m_context.screens).ShowTip("activity_friendshare_active_activeRepeat");
        return;
    }
    if (PromptIfOffline()) {
        return;
    }
    if (m_context.server == nullptr) {
        return;
    }
    // A code typed again takes the place of its entry a stop or a failure left (one in flight: not sent).
    player::TakeJournal journal = GiftJournal(m_context.player);
    const std::vector<int64_t> keys = journal.Keys();
    // Looks for an entry of this code in either key form. A second entry for the same code would
    // also match in SettleJournal, and the gift would be granted twice.
    const auto entry = std::find_if(keys.begin(), keys.end(), [&](int64_t key) { return GiftOf(journal, key, typed); });
    // The earlier request is still waiting for its answer, so this press ends without a tip and
    // without calling `done`.
    if (entry != keys.end() && journal.InFlight(*entry)) {
        return;
    }
    // If an unanswered try left key 5 for this code, the new request runs under 5 again; a code
    // with no entry gets the next sequence number.
    const int64_t key = entry != keys.end() ? *entry : journal.NextSequence();
    // The activation gift is journalled before the server counts the code.
    const auto* settings = m_context.configs.Get<cfg::PBShareFriendConfigs>();
    // Without the setting the gift list is empty, yet the code is still sent and can be activated.
    const auto gift =
        settings != nullptr ? schema::config::ShareFriendSetting(*settings, "active_gifts") : std::nullopt;
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    // Held apart from `this` so that the reply can update the player after the state is gone.
    player::PlayerData* player = &m_context.player;
    IShareCodeServer* server = m_context.server;
    RunShareTake(
        player::TakeRoad::ShareCodeGift, {key, gift ? GiftItems(*gift) : player::TakeRewards{}, typed},
        [server, player, typed, alive, this](player::TakeFailed onError, player::TakeAnswered onReply) {
            return server->ActivitySharedToken(
                typed,
                [player, onReply, alive, this](const ::pb::ActiveSharedTokenReply& reply) {
                    // The server's yes is granted whether or not the state (and its screen) is still there.
                    const bool ok = reply.commonreply().code() <= 0;
                    // Refused is called only for its log line and toast, which need the living
                    // state; `ok` is worked out without it.
                    if (!alive.expired()) {
                        Refused(reply.commonreply(), "ActiveSharedTokenRequest",
                                "activity_friendshare_active_invalidCode");
                    }
                    // The record update is passed as a function for the take to run. It borrows
                    // `reply`, so it has to run before this handler returns.
                    onReply(ok, [&] { player->UpdateShareActivityActiveIds(reply.activeids()); });
                },
                onError);
        },
        std::move(done));
}

void ShareCodeState::TakeStageReward(int32_t stageId, std::function<void(bool ok)> done) {
    // A copy, because the request needs the code after this call has returned and the record may
    // change by then.
    const std::string code = OwnCode();
    if (code.empty()) {
        OrNone(m_context.screens).ShowTip("share_activity_gencode_tip");
        return;
    }
    if (PromptIfOffline()) {
        return;
    }
    // The stage id itself is the journal key, so claiming a stage again reuses its entry, whereas
    // friends' codes need sequence numbers.
    const int64_t key = stageId;
    // A second press while the claim is unanswered sends nothing and does not call `done`.
    if (m_context.server == nullptr || StageJournal(m_context.player).InFlight(key)) {
        return;
    }
    // The stage's gift is journalled before the server marks the stage taken.
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    player::PlayerData* player = &m_context.player;
    IShareCodeServer* server = m_context.server;
    RunShareTake(
        player::TakeRoad::ShareCodeStage, {key, StageItems(stageId)},
        [server, player, stageId, code, alive, this](player::TakeFailed onError, player::TakeAnswered onReply) {
            return server->TakeSharedToken(
                stageId, code,
                [player, onReply, alive, this](const ::pb::TakenShardTokenRewardReply& reply) {
                    const bool ok = reply.commonreply().code() <= 0;
                    if (!alive.expired()) {
                        Refused(reply.commonreply(), "TakenShardTokenRewardRequest", "takereward_err_tip");
                    }
                    // Takes over the server's set of claimed stages, the same bits StageTaken
                    // reads.
                    onReply(ok, [&] { player->UppateRewardsData(reply.rewards()); });
                },
                onError);
        },
        std::move(done));
}

void ShareCodeState::RunShareTake(player::TakeRoad road, const player::TakeCopy& copy, const player::SendTake& send,
                                  std::function<void(bool ok)> done) {
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    player::PlayerData* player = &m_context.player;
    auto callback = Shared(std::move(done));
    // The player is reached through a captured pointer, not through `this`, so the take can finish
    // after the state is destroyed.
    const bool sent = player::RunTake([player] { return player; }, road, player::EItemReason::ShareActivity, copy, send,
                                      [this, alive, callback](std::optional<player::TakeRewards> granted) {
                                          // Only the display and `done` are skipped here; the
                                          // grant does not depend on them.
                                          if (alive.expired()) {
                                              return;
                                          }
                                          // No value means the take failed. An empty list is still
                                          // a success: nothing is shown, but `done` gets true.
                                          if (granted) {
                                              ShowGranted(*granted);
                                          }
                                          if (*callback) {
                                              (*callback)(granted.has_value());
                                          }
                                      });
    // A take that was not sent is reported here, so `done` gets its false before this call
    // returns.
    if (!sent && *callback) {
        (*callback)(false); // nothing journalled, nothing sent
    }
}

bool ShareCodeState::CopyCode(std::string_view code) {
    // The code comes from the caller and is not compared with OwnCode, so a text that is not yet
    // confirmed can be copied too.
    if (code.empty()) {
        // Nothing to copy: say so rather than report a copy that did not happen.
        OrNone(m_context.screens).ShowTip("share_activity_gencode_tip");
        return false;
    }
    platform::device::Clipboard::SetText(code);
    OrNone(m_context.screens).ShowTip("confirm_token_info_success");
    return true;
}

} // namespace orvel::liveops::share_code
