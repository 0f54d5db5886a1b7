#pragma once
// What the request layer asks of, and hands to, the game above it when entering the game, in the
// purchase flow and in the features' operations: the client's identity, A/B state and player data for the
// requests, the follow-ups of a fresh session, and the tips of failed operations. Every method does nothing (or answers
// a neutral value) by default; the composition root implements them over the player state, the config cache and the
// managers as those land.

#include "platform/core/Task.h"

#include "PBUser.pb.h"

#include <google/protobuf/map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::net {

// Number of the device's language in the enter-game request when it is none of the listed ones.
inline constexpr int32_t kUnknownLocationLanguage = 43;
// The calculated-result occasions.
inline constexpr int32_t kCaculateReturnMainPanel = 1;
inline constexpr int32_t kCaculateLogin = 2;

// The outcome of a store purchase flow: success, or the localization key ("Match3" table) of its failure.
struct PurchaseResult {
    bool success = false;
    std::string failKey;
};

// A store purchase flow (pay id, price in US dollars, store product id, where it started); must not fault.
using PurchaseFlow =
    std::function<platform::Task<PurchaseResult>(int32_t payId, float price, std::string productId, int32_t source)>;

class INetworkHooks {
public:
    virtual ~INetworkHooks() = default;

    // --- what the requests carry
    virtual int32_t LocationLanguage() { return kUnknownLocationLanguage; }
    // The language the player chose; -1 while none was.
    virtual int32_t SettingLanguage() { return -1; }
    // The player's country; empty while unknown.
    virtual std::string Country() { return {}; }
    virtual std::string ResVersion() { return {}; }
    virtual bool IsIos() { return false; }
    // The player's level A/B test.
    virtual pb::ABTest LevelAbTest() { return {}; }
    // The live player's name (empty while none; requests send "Player" then) and saved outfits in saved order.
    virtual std::string UserName() { return {}; }
    virtual std::vector<pb::CustomizeSuit> CustomizeSuits() { return {}; }

    // --- A/B tests
    virtual void SetLocalAB() {}
    virtual void SetABFeature(const pb::AbTestCollection& results) {}

    // --- the follow-ups of an enter-game reply with code 0, called in this order
    virtual void RefreshUserDB(const pb::UserDB& user) {}
    virtual void RefreshServerTime(int64_t serverNowUnix) {}
    virtual void UpdateConfigFromServer(const google::protobuf::Map<std::string, pb::ServerConfigDetail>& config) {}
    // The player's A/B group becomes A (written to the local save).
    virtual void SetAbTestGroupA() {}
    virtual void UploadPlayerMakeUpData(bool withLiveRoom) {}
    virtual void RequestAllActivityData() {}
    virtual void RequestUserCaculateResult(int32_t type) {}
    virtual void UploadUserCardData() {}
    virtual void RefreshGuildID(int32_t guildId) {}
    virtual void InitSuitGames(const pb::MatchContest& contest) {}
    virtual void InitLuckyDraw(const pb::Lottery& lottery) {}

    // --- cloud save
    // The save-choice panel: true when the player keeps the local copy, false for the cloud copy; nothing
    // when no panel can ask (then the upload neither posts nor syncs).
    virtual platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) {
        return platform::Task<std::optional<bool>>::FromResult(std::nullopt);
    }
    // The player is in the game (the live state runs over the save).
    virtual bool IsInGame() { return false; }
    // Back to the login screen, so that the live state loads the stored copy anew.
    virtual void ReturnToLogin() {}
    virtual void SendLogin(std::string_view userId) {}
    // The once-only attribution event of the first launch.
    virtual void SendFirstLaunchEvent() {}
    // The game clock's UTC now in Unix seconds; none: the system clock.
    virtual std::optional<int64_t> UtcNowUnix() { return std::nullopt; }
    virtual void QuitApplication() {}
    // The signed-in user's Apple token ("" when none is stored).
    virtual std::string AppleUserToken() { return {}; }

    // --- purchases
    // The store purchase flow. Without a store the purchase fails with "UI_Purchase_Fail".
    virtual platform::Task<PurchaseResult> Purchase(int32_t payId, float price, std::string productId, int32_t source) {
        return platform::Task<PurchaseResult>::FromResult({false, "UI_Purchase_Fail"});
    }
    // The purchase result panel with Result Failed and the text of `failKey` in table `failTable`.
    virtual void OpenPurchaseFailed(std::string_view failTable, std::string_view failKey) {}

    // --- tips
    // The short tip of the text `key` in table `table`, formatted with `arg`.
    virtual void ShowTip(std::string_view table, std::string_view key, std::string_view arg) {}
};

} // namespace orvel::net
