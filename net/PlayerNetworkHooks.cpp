/*
 * Connects the request layer to the running game: it answers questions about the player (name,
 * country, language, clock) and hands server results on to the player data, the configs and the
 * feature controllers. Nearly everything is a direct forward to an object given at construction.
 * The parts that may be absent fall back in two ways: a missing notification callback is skipped,
 * while a missing save choice or purchase handler leaves the answer to the INetworkHooks default.
 */
#include "net/PlayerNetworkHooks.h"

#include "platform/core/Log.h"
#include "platform/device/Environment.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/protocol/GuildChatRules.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"
#include "shell/text/SystemLanguage.h"

namespace orvel::net {

namespace {

namespace log = platform::log;

constexpr std::string_view kFirstLaunchEvent = "app_first_launch";

// The system languages share the request's numbers, except that the request has a number of its own for
// languages it does not list.
int32_t RequestLanguage(shell::SystemLanguage language) {
    return language == shell::SystemLanguage::Unknown ? kUnknownLocationLanguage : static_cast<int32_t>(language);
}

} // namespace

// value_or evaluates its argument first, so the system language is detected even when the options
// name a location language; the detected one is then discarded.
PlayerNetworkHooks::PlayerNetworkHooks(PlayerNetworkHooksOptions options)
    : m_player(options.player), m_configs(options.configs), m_localData(options.localData), m_prefs(options.prefs),
      m_returnToLogin(std::move(options.returnToLogin)), m_quit(std::move(options.quit)),
      m_locationLanguage(options.locationLanguage.value_or(
          RequestLanguage(shell::DetectSystemLanguage(platform::device::ProcessEnvironment())))),
      m_saveChoice(options.saveChoice), m_purchase(std::move(options.purchase)),
      m_refreshGuildID(std::move(options.refreshGuildID)) {}

// Without a callback the new guild id is simply not passed on.
void PlayerNetworkHooks::RefreshGuildID(int32_t guildId) {
    if (m_refreshGuildID) {
        m_refreshGuildID(guildId);
    }
}

void PlayerNetworkHooks::SendLogin(std::string_view userId) {
    m_player.Services().sdk->SendLogin(userId);
}

// The event needs a token from the analytics service. When there is none, the method logs a
// warning and returns before the SDK is called.
void PlayerNetworkHooks::SendFirstLaunchEvent() {
    const std::string token = m_player.Services().analytics->GetToken(kFirstLaunchEvent);
    if (token.empty()) {
        log::Warning("[Network] no attribution token for {}; it is not sent", kFirstLaunchEvent);
        return;
    }
    m_player.Services().sdk->SendAdjustEvent(token, true); // once per installation
}

platform::Task<std::optional<bool>> PlayerNetworkHooks::AskUseClientCopy(std::string userId) {
    if (m_saveChoice == nullptr) {
        return INetworkHooks::AskUseClientCopy(std::move(userId));
    }
    return m_saveChoice->AskUseClientCopy(std::move(userId));
}

// Read from the local data on each call, so a language changed during the game shows up in the
// next request. The location language, in contrast, is set in the constructor.
int32_t PlayerNetworkHooks::SettingLanguage() {
    return m_localData.curLanguageID();
}

std::string PlayerNetworkHooks::Country() {
    return m_player.GetCountry();
}

pb::ABTest PlayerNetworkHooks::LevelAbTest() {
    return m_player.GetLevelABTest();
}

std::string PlayerNetworkHooks::UserName() {
    return m_player.UserName();
}

std::vector<pb::CustomizeSuit> PlayerNetworkHooks::CustomizeSuits() {
    return m_player.CreateCustomizeSuits();
}

void PlayerNetworkHooks::SetLocalAB() {
    m_configs.SetLocalAB();
}

void PlayerNetworkHooks::SetABFeature(const pb::AbTestCollection& results) {
    m_configs.SetABFeature(results);
}

void PlayerNetworkHooks::RefreshUserDB(const pb::UserDB& user) {
    // The player takes over the new record first; the journal is then settled against that same
    // record, not against the player's copy.
    m_player.RefreshUserDB(user);
    // The entry's user record lists the guild gift packs the server counts as claimed: a journalled take it
    // lists was spent while the game was away (granted once from the journal); one it does not was not.
    player::TakeJournal(m_player, player::TakeRoad::GuildGiftPack, player::EItemReason::GuildGiftPack)
        .Resolve([&user](int64_t mid) {
            // The record's map is keyed by GiftPackKey, so the journal's numeric id must go
            // through the same conversion before the lookup.
            return user.base().guildgiftpack().contains(schema::protocol::GiftPackKey(mid)) ? player::TakeState::Spent
                                                                                            : player::TakeState::Open;
        });
}

void PlayerNetworkHooks::InitSuitGames(const pb::MatchContest& contest) {
    // The controller is asked for through a narrow interface, so this code needs no knowledge of
    // its concrete class. dynamic_cast gives null both for an empty slot and for a controller
    // without that interface, and the contest record is then ignored.
    if (auto* taker =
            dynamic_cast<IContestRecordTaker*>(m_player.Controllers().Get(player::FeatureSlot::SuitgamesCtrl))) {
        taker->InitSuitGames(contest);
    }
}

void PlayerNetworkHooks::InitLuckyDraw(const pb::Lottery& lottery) {
    // As with the contest: without a controller that takes the record, the lottery data is
    // ignored.
    if (auto* taker =
            dynamic_cast<ILotteryRecordTaker*>(m_player.Controllers().Get(player::FeatureSlot::LuckyDrawController))) {
        taker->InitLuckyDraw(lottery);
    }
}

void PlayerNetworkHooks::RefreshServerTime(int64_t serverNowUnix) {
    m_player.RefreshServerTime(serverNowUnix);
}

void PlayerNetworkHooks::UpdateConfigFromServer(
    const google::protobuf::Map<std::string, pb::ServerConfigDetail>& config) {
    m_player.UpdateConfigFromServer(&config);
}

void PlayerNetworkHooks::SetAbTestGroupA() {
    m_player.SetAbTest(player::EAbTest::A);
}

void PlayerNetworkHooks::UploadPlayerMakeUpData(bool withLiveRoom) {
    m_player.Services().managers->UploadPlayerMakeUpData(withLiveRoom);
}

void PlayerNetworkHooks::RequestAllActivityData() {
    m_player.RequestAllActivityData();
}

// The request layer passes the kind as a plain number; the cast turns it back into the player's
// enum, so both sides must keep the same numbering.
void PlayerNetworkHooks::RequestUserCaculateResult(int32_t type) {
    m_player.RequestUserCaculateResult(static_cast<player::CalculateType>(type));
}

void PlayerNetworkHooks::UploadUserCardData() {
    m_player.UploadUserCardData();
}

bool PlayerNetworkHooks::IsInGame() {
    return m_player.IsInGame();
}

// Only the warning is written when no callback was given; the game then stays where it is.
void PlayerNetworkHooks::ReturnToLogin() {
    log::Warning("[Network] the cloud copy replaced the save during the game: back to the login screen");
    if (m_returnToLogin)
        m_returnToLogin();
}

// Taken from the player's clock instead of the system's, and given in whole Unix seconds. This
// implementation always returns a value, although the interface allows none.
std::optional<int64_t> PlayerNetworkHooks::UtcNowUnix() {
    return m_player.LocalTimeNow().UtcDateTimeNow().ToUnixSeconds();
}

void PlayerNetworkHooks::QuitApplication() {
    log::Warning("[Network] the account was deleted: the game ends");
    if (m_quit)
        m_quit();
}

std::string PlayerNetworkHooks::AppleUserToken() {
    return m_prefs.GetString(kAppleUserTokenKey);
}

// productId is moved in one branch only, because the fallback returns at once; the handler
// therefore still receives the full string.
platform::Task<PurchaseResult> PlayerNetworkHooks::Purchase(int32_t payId, float price, std::string productId,
                                                            int32_t source) {
    if (!m_purchase) {
        return INetworkHooks::Purchase(payId, price, std::move(productId), source);
    }
    return m_purchase(payId, price, std::move(productId), source);
}

} // namespace orvel::net
