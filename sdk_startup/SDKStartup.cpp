/*
 * Brings up the analytics and SDK layer in the AnalyticsServices constructor: the service objects
 * first, then the attribution tokens, the event sources and the SDK hooks, and last the wrappers.
 * The wrappers are handed the object's own members, so the destructor withdraws the registrations
 * before those members go. InstallStore adds the store in a later step. Small adapter classes
 * carry the popups' and the game tick's calls into analytics, and their addresses are given out by
 * PlayerServices and PopupSender.
 */
#include "sdk_startup/SDKStartup.h"

#include "analytics/SdkHooks.h"
#include "analytics/attribution/AdjustEventData.h"
#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/core/CommonEventData.h"
#include "analytics/core/EventDataHelper.h"
#include "analytics/items/ItemEvent.h"
#include "analytics/records/LevelEvents.h"
#include "analytics/records/LiveOpsEvents.h"
#include "analytics/records/OnboardingEvents.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "sdk/AIHelpSDK.h"
#include "sdk/AdjustSDK.h"
#include "sdk/FacebookSDK.h"
#include "sdk/FirebaseSDK.h"
#include "sdk/GoogleSDK.h"
#include "sdk/ThinkingAnalyticsSDK.h"
#include "sdk/core/SDK.h"
#include "shell/storage/LocalData.h"

#include <chrono>
#include <cstdlib>
#include <exception>

namespace orvel::sdk_startup {

using sdk::AdjustEventStore;
using sdk::AdjustSDK;
using sdk::AIHelpSDK;
using sdk::ESDKType;
using sdk::FacebookSDK;
using sdk::FirebaseSDK;
using sdk::GoogleSDK;
using sdk::GoogleSDKOptions;
using sdk::SDK;
using sdk::ThinkingAnalyticsSDK;
namespace cfg = ::Orvel::Match3::Config;

namespace {

platform::DateTime SystemUtcNow() {
    return platform::RealClock().UtcNow();
}

std::optional<std::filesystem::path> ServicesFolder(const platform::device::Device& device) {
    return device.DataFolder() / "services";
}

platform::services::AttributionOptions AttributionFromSettings(const platform::device::Device& device) {
    platform::services::AttributionOptions options;
    options.folder = ServicesFolder(device);
    // An id the settings do not name is left out of the map rather than stored as an empty text.
    for (const std::string_view id :
         {"adjust_id", "idfa", "idfv", "oaid", "msa_oaid", "android_id", "advertising_id", "imei", "sdk_version"}) {
        if (const auto value = device.GetSettings().Service(id)) {
            options.ids.emplace(std::string(id), std::string(*value));
        }
    }
    return options;
}

// A variable that is set but empty counts as unset: DISPLAY="" with WAYLAND_DISPLAY="wayland-0" is
// a display, while two empty ones are none. The constructor uses the answer only where the caller
// left `headless` unset.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

// A text of the "Match3" table from the UI's localization; the key itself while none is loaded.
std::string Match3Text(std::string_view key) {
    // Three cases fall back to the key: no UI system, no localization in it, and a "Match3" table
    // without this entry.
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization != nullptr && localization->FindEntry("Match3", key) != nullptr) {
        return localization->GetString("Match3", key);
    }
    return std::string(key);
}

class PopupEventSender final : public ui::IPopupEventSender {
public:
    void SendEvent(const ui::PopupEventData& data) override {
        // SendPopup gets these values without names, so their order is part of the call: episode,
        // glamroom, pageant, live, arena, main level. Swapping two would file a count under the
        // wrong session kind with no compile error.
        const float sessions[6] = {data.session_episode, data.session_glamroom, data.session_pageant,
                                   data.session_live,    data.session_arena,    data.session_mainlevel};
        analytics::OnboardingEvents::SendPopup(data.EventName, sessions);
    }
};

// The game tick's user-property send.
class TickHooks final : public player::IPlayerGameHooks {
public:
    // Reads and clears in one call, so a mark is reported once. A caller that gets true has to do
    // the send, because the next call answers false until something sets the flag again.
    bool TakeUserInfoDirty() override {
        const bool dirty = SDK::UserInfoDirty;
        SDK::UserInfoDirty = false;
        return dirty;
    }
    void SendUserInfo() override { SDK::SendUserInfo(); }
    void TickAdRewards() override {
        if (adRewardTick) {
            adRewardTick();
        }
    }
    void SendEndlessGiftEnd(int32_t activityId, std::string_view startTime, int32_t node) override {
        analytics::PostRecord(analytics::kEndlessGiftEndEvent, {activityId, std::string(startTime), node});
    }
    void SendEndlessGiftStart(int32_t activityId, std::string_view startTime) override {
        analytics::PostRecord(analytics::kEndlessGiftStartEvent, {activityId, std::string(startTime)});
    }
    std::function<void()> adRewardTick;
};

} // namespace

// Owns the objects whose addresses are given to the player state, the popup controller and the
// attribution store. Being on the heap behind m_seams, they keep one address for the life of the
// services. The warning guard is there because the members have types from the unnamed namespace.
ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
struct AnalyticsServices::Seams {
    ORVEL_WARNINGS_END
    analytics::PlayerAnalyticsSeam player;
    PopupEventSender popups;
    TickHooks hooks;
    analytics::AdjustEventNames eventNames;
};

bool LoadAdjustEventTokens(platform::assets::AssetCatalog& catalog) {
    const std::string address(analytics::AdjustEventToken::kTableAddress);
    // Asked first so that content without the table gets its own message instead of a failed load.
    if (catalog.Find(address) == nullptr) {
        platform::log::Error("[Analytics] no attribution token table {}: no attribution event is sent", address);
        return false;
    }
    platform::assets::AssetHandle handle = catalog.LoadAssetAsync(address);
    // Blocks until the table is loaded; the constructor calls this before registering the
    // wrappers, so the tokens are in place by then.
    handle.WaitForCompletion();
    // The shared pointer is taken before the handle is released and keeps the bytes alive for Load
    // below.
    const std::shared_ptr<const platform::assets::Asset> asset = handle.Result();
    catalog.Release(handle);
    // Text for the case of no asset, where the short-circuit below skips Load and nothing else
    // fills in a reason.
    std::string error = "cannot be read";
    if (asset == nullptr || !analytics::AdjustEventToken::Load(asset->bytes, &error)) {
        platform::log::Error("[Analytics] attribution token table {}: {}; no attribution event is sent", address,
                             error);
        return false;
    }
    return true;
}

// The initializers use the device and its settings only; the catalogue, clock and save come into
// play in the body. `options.player` is copied, not moved, because the body passes it on to the
// event sources as well.
AnalyticsServices::AnalyticsServices(AnalyticsStartOptions options)
    : m_thinking("thinkingdata", ServicesFolder(options.device)),
      m_firebase("firebase", ServicesFolder(options.device)), m_facebook("facebook", ServicesFolder(options.device)),
      m_attribution(AttributionFromSettings(options.device)), m_support("support", ServicesFolder(options.device)),
      m_googleSignIn(platform::services::SignInOptions::FromServices("google", options.device.GetSettings().services,
                                                                     ServicesFolder(options.device))),
      m_facebookSignIn(platform::services::SignInOptions::FromServices(
          "facebook", options.device.GetSettings().services, ServicesFolder(options.device))),
      m_share(platform::services::ShareOptions::FromServices(options.device.GetSettings().services,
                                                             options.device.DataFolder() / "share",
                                                             ServicesFolder(options.device))),
      m_album(platform::services::AlbumOptions::FromServices(
          options.device.GetSettings().services, options.device.DataFolder(), ServicesFolder(options.device))),
      m_notifications(platform::services::NotificationOptions::FromServices(options.device.GetSettings().services,
                                                                            ServicesFolder(options.device))),
      m_privacyDialog(platform::services::PrivacyDialogOptions::FromServices(options.device.GetSettings().services,
                                                                             options.headless.value_or(!HasDisplay()),
                                                                             ServicesFolder(options.device))),
      m_rewardedAds(platform::services::RewardedAdOptions::FromServices(options.device.GetSettings().services,
                                                                        ServicesFolder(options.device))),
      m_seams(std::make_unique<Seams>()), m_device(options.device), m_player(options.player) {
    // Refers to the caller's device and not to `options`, which ends with the constructor. The
    // reachability source below keeps this reference, so the device has to live as long as these
    // services.
    const platform::device::Device& device = options.device;
    // Only the exact text "false" switches it off; a missing setting, "0" or "False" leaves it
    // available. The "support_init" setting below is read the same way.
    m_firebase.SetAvailable(device.GetSettings().Service("firebase_available").value_or("true") != "false");
    if (options.catalog != nullptr) {
        LoadAdjustEventTokens(*options.catalog);
    }

    // Both time sources are built on this one clock, so a clock supplied by the caller moves local
    // and UTC time together.
    auto utcNow = options.utcNow ? options.utcNow : std::function<platform::DateTime()>(SystemUtcNow);
    const std::string version(device.AppVersion());
    // The sources outlive this constructor, so they hold their own copies of the clock, the
    // version text and the save lookup. The login time is DateTime::MinValue() until a save
    // exists.
    analytics::EventDataHelper::SetSources({
        .player = options.player,
        .localNow = [utcNow] { return utcNow().ToLocalTime(); },
        .utcNow = utcNow,
        .lastUseTime = options.lastUseTime,
        .reachability = [&device] { return device.GetReachability(); },
        .gameVersion = [version] { return std::optional<std::string>(version); },
        .resVersion = {},
        .platformVersion = [version] { return version; },
        .soundMute = options.soundMute,
        .musicMute = options.musicMute,
        .loginTime =
            [local = options.local] {
                shell::LocalData* data = local ? local() : nullptr;
                return data != nullptr ? data->LoginTime() : platform::DateTime::MinValue();
            },
        .local = options.local,
        .deviceModel = device.DeviceModel(),
        .osDescription = device.OperatingSystem(),
        .appId = std::string(device.ApplicationId()),
    });

    SDK::SetHooks(analytics::MakeSdkHooks());
    SDK::SetAlbum(&m_album);

    auto local = options.local;
    // Remembers which attribution events have gone out, using the local save. The save is looked
    // up on each call because it may appear after start-up; without one, an event counts as not
    // sent and saving it does nothing.
    AdjustEventStore store{
        // The local save compares cumulative-spend events by name too, through the token table.
        .has =
            [local, names = &m_seams->eventNames](std::string_view token) {
                shell::LocalData* data = local ? local() : nullptr;
                if (data == nullptr) {
                    return false;
                }
                // Given at each question, since the save found now may not be the one seen last
                // time. It has to come before the check that uses the names.
                data->SetAdjustEventNames(names);
                return data->HasSendAdjustEvent(token);
            },
        .save =
            [local](std::string_view token) {
                if (shell::LocalData* data = local ? local() : nullptr) {
                    data->SaveHasSendAdjustEvent(token);
                }
            },
    };
    // One guarded block: a wrapper that fails to start stops the ones after it.
    try {
        // Wrappers registered before a failure stay registered. The order therefore matters for
        // Google, the fifth: if an earlier one throws, the store and the privacy dialog find no
        // Google wrapper.
        SDK::Register<AdjustSDK>(m_attribution, std::move(store));
        SDK::Register<ThinkingAnalyticsSDK>(m_thinking);
        SDK::Register<FirebaseSDK>(m_firebase);
        SDK::Register<FacebookSDK>(m_facebook, &m_facebookSignIn, &m_share, options.catalog);
        SDK::Register<GoogleSDK>(
            GoogleSDKOptions{.signIn = &m_googleSignIn,
                             .engine = options.engine != nullptr ? options.engine : platform::Engine::Current(),
                             .privacyDialog = &m_privacyDialog,
                             .localize = Match3Text});
        SDK::Register<AIHelpSDK>(m_support, device.GetSettings().Service("support_init").value_or("true") != "false");
    } catch (const std::exception& e) {
        platform::log::Error("[SDK] start-up stopped: {}", e.what());
    }
    platform::log::Info("[Analytics] services write to {}", (device.DataFolder() / "services").string());
}

void AnalyticsServices::InstallStore(std::function<cfg::PBKxPays*()> pays, std::function<net::Network*()> network,
                                     IStorePrompts* prompts, StoreFactories factories) {
    // The old store has to be gone before the new one is built. Assigning alone would build the
    // new one first, and the old destructor would then clear the purchase flow and billing that
    // the new one had just set.
    m_store.reset();
    m_store = std::make_unique<StoreServices>(StoreServicesOptions{.device = m_device,
                                                                   .pays = std::move(pays),
                                                                   .player = m_player,
                                                                   .network = std::move(network),
                                                                   .prompts = prompts,
                                                                   .factories = std::move(factories)});
}

// The body runs while the members still exist, so the facade and the event sources let go of them
// first. ResetForTests is the regular clean-up here, in spite of its name. m_store is the last
// member declared and so the first destroyed; by then its destructor may find no Google wrapper,
// which it checks for.
AnalyticsServices::~AnalyticsServices() {
    SDK::SetAlbum(nullptr);
    SDK::ResetForTests();
    analytics::EventDataHelper::SetSources({});
}

void AnalyticsServices::ShowPrivacyPolicyDialog() {
    // Null both when no handler is registered and when the handler is of another type.
    if (auto* google = dynamic_cast<GoogleSDK*>(SDK::PaymentHandler(ESDKType::Google))) {
        google->ShowPrivacyPolicyDialog(); // its answer is not waited for
    } else {
        platform::log::Warning("[SDK] no Google wrapper: no privacy dialog");
    }
}

void AnalyticsServices::OnInitialized() {
    analytics::LevelEvents::SendInterruptedAttempt();
    // `false` marks an event that may be repeated, unlike the once-only ones, so each start from a
    // notification can report it.
    if (m_notifications.LastNotification()) {
        SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken("Push"), false);
    }
}

// One seam object serves as both analytics and SDK. The pointers stay owned by m_seams, so the
// player state must not use them after these services are destroyed.
player::PlayerDataServices AnalyticsServices::PlayerServices() {
    player::PlayerDataServices services;
    services.analytics = &m_seams->player;
    services.sdk = &m_seams->player;
    services.hooks = &m_seams->hooks;
    return services;
}

// Works before or after PlayerServices was handed out, because the player state holds a pointer to
// this same hooks object.
void AnalyticsServices::SetAdRewardTick(std::function<void()> tick) {
    m_seams->hooks.adRewardTick = std::move(tick);
}

ui::IPopupEventSender& AnalyticsServices::PopupSender() {
    return m_seams->popups;
}

} // namespace orvel::sdk_startup
