/*
 * Runs the rewarded-video placements from availability check to counted reward. Init binds a
 * player's save and fills in a record and a logic for each configured placement; Tick then handles
 * the daily reset and the load retries. A show goes from the manager to the placement's logic and
 * back into Show, which mutes the sound and hands two callbacks to the backend. Those callbacks
 * end in OnVideoRewarded and OnVideoClosed, which share currentAD and m_Muted with Show.
 * SetBackend has to come before Init, because the subscription to backend events is made there.
 */
#include "ui/level/ads/ADRewardManager.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/AdRewardTables.h"
#include "schema/player/SaveTime.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/display/DynamicResolutionManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include <cmath>
#include <exception>

namespace orvel::ui::level {

namespace log = platform::log;

platform::ui::UIEvent<> ADRewardManager::OnUpdate;

namespace {

// Turns the save's record into the plain view that the schema rules work on, with the cooldown end
// in Unix seconds. A null record or an unset time leaves the view's defaults in place, so callers
// need no null check of their own.
schema::config::AdRewardRecord RecordOf(const cfg::PBKxPlayer::AdRewardRecordData* record) {
    schema::config::AdRewardRecord view;
    if (record != nullptr) {
        view.watchedNum = record->watched_num();
        if (record->has_next_available_time()) {
            view.nextAvailableTime = static_cast<double>(
                schema::player::ToUnixSeconds(schema::player::FromTimestamp(record->next_available_time())));
        }
    }
    return view;
}

void SendAdjust(const std::string& token) {
    if (!token.empty()) {
        sdk::SDK::SendAdjustEvent(token, false);
    }
}

int64_t DeviceUnixNow() {
    return LevelServices::Clock().UtcNow().ToUnixSeconds();
}

// The server's time; the device's UTC clock while no server time is known (offline, before a login), so
// that the day's counts still reset at midnight UTC.
platform::DateTime ServerNow(const player::PlayerData& player) {
    return player.SeverTimeNow() > 0 ? player.ServerDateTimeNow() : LevelServices::Clock().UtcNow();
}

} // namespace

ADRewardManager& ADRewardManager::Instance() {
    static ADRewardManager instance;
    return instance;
}

// Switching to another backend, or to null, ends the subscription held on the old one; passing the
// same backend again keeps it. The new backend is not subscribed here: its events arrive only
// after the next Init.
void ADRewardManager::SetBackend(IRewardedAdBackend* backend) {
    if (m_SubscribedBackend != nullptr && m_SubscribedBackend != backend) {
        m_SubscribedBackend->RemoveListener(this);
        m_SubscribedBackend = nullptr;
    }
    m_Backend = backend;
}

// Null until Init binds a player, and again after Reset. The logics reach the save through this
// method too, so rebinding _playerData moves all of them to the new save at once.
cfg::PBKxPlayer* ADRewardManager::Save() const {
    return _playerData != nullptr ? _playerData->Data() : nullptr;
}

double ADRewardManager::RealNow() const {
    return LevelServices::Clock().RealSeconds();
}

void ADRewardManager::Init(player::PlayerData& playerData) {
    log::Debug("[Ads] rewarded ad unit: {}", m_Backend != nullptr ? m_Backend->RewardedAdUnitId() : std::string());
    _playerData = &playerData;
    cfg::PBKxPlayer* save = Save();
    if (save != nullptr) {
        // A save without an ad record starts its reset day now, so the first check in UpdateRecord
        // compares with a real time and not with an unset timestamp.
        if (!save->has_adrewardrecord()) {
            *save->mutable_adrewardrecord()->mutable_last_refresh() =
                schema::player::ToTimestamp(ServerNow(playerData));
        }
        // A failure in here is logged and goes no further: listeners are still told and the
        // backend is still subscribed below, with whatever placements were set up before it.
        try {
            shell::ConfigManager* configs = UIServices::Configs();
            const auto* table = configs != nullptr ? configs->Get<cfg::ADRewardConfig>() : nullptr;
            if (table == nullptr) {
                throw std::runtime_error("no ADRewardConfig table");
            }
            auto* records = save->mutable_adrewardrecord()->mutable_recorddata();
            for (const auto& [id, row] : table->configs()) {
                // Only missing ids get a fresh record, so the counts and cooldowns already in the
                // save survive a login.
                if (records->find(id) == records->end()) {
                    cfg::PBKxPlayer::AdRewardRecordData record;
                    record.set_id(id);
                    record.set_watched_num(0);
                    (*records)[id] = record;
                }
                // Logics are kept across logins. That works because each one asks for the save
                // through the lambda on every use and holds no pointer into an earlier player's
                // data.
                if (_rewardLogics.find(id) == _rewardLogics.end()) {
                    // The map key is written into a copy of the row because the logic takes its
                    // RewardType from the row's id, and RewardType is the key for finding its
                    // record. A row whose own id differed from its key would otherwise look up the
                    // wrong record.
                    cfg::ADRewardConfigData keyed = row;
                    keyed.set_id(id);
                    _rewardLogics.emplace(id, ADRewardFactory::CreateAdRewardLogic(keyed, [this] { return Save(); }));
                }
            }
        } catch (const std::exception& e) {
            log::Error("[Ads] the rewarded-video placements could not be set up: {}", e.what());
        }
    }
    OnUpdate.Invoke();
    // A later login keeps the one subscription.
    if (m_Backend != nullptr && m_SubscribedBackend != m_Backend) {
        m_Backend->AddListener(this);
        m_SubscribedBackend = m_Backend;
    }
}

void ADRewardManager::Tick() {
    if (_playerData == nullptr) {
        return;
    }
    UpdateRecord();
    UpdateRewardVideoLoad();
    // The resolution is applied again on each tick for as long as a video is out.
    if (currentAD != nullptr) {
        shell::DynamicResolutionManager::Instance().SetResolution();
    }
}

// Runs the daily reset at most once per kResetCheckSeconds. After a check at 100.0 the next one
// passes only once the real clock is above 160.0. The time is stamped before the save is looked
// up, so a missing save also waits for the next interval.
void ADRewardManager::UpdateRecord() {
    const double now = RealNow();
    if (now - _checkTimestamp <= kResetCheckSeconds) {
        return;
    }
    _checkTimestamp = now;
    cfg::PBKxPlayer* save = Save();
    if (save == nullptr) {
        return;
    }
    const platform::DateTime serverNow = ServerNow(*_playerData);
    const int64_t lastRefresh =
        schema::player::ToUnixSeconds(schema::player::FromTimestamp(save->adrewardrecord().last_refresh()));
    if (!schema::config::AdDailyResetDue(lastRefresh, schema::player::ToUnixSeconds(serverNow))) {
        return;
    }
    // ResetRecord clears the watched counts only; a cooldown that is still running carries over
    // into the new day.
    for (auto& [id, logic] : _rewardLogics) {
        logic->ResetRecord();
    }
    *save->mutable_adrewardrecord()->mutable_last_refresh() = schema::player::ToTimestamp(serverNow);
    // Saved after both the counts and the refresh time have changed, so the stored data never
    // holds one without the other.
    _playerData->Save(false);
    OnUpdate.Invoke();
}

void ADRewardManager::UpdateRewardVideoLoad() {
    if (m_Backend == nullptr || m_Backend->IsRewardedVideoReady()) {
        return;
    }
    // The wait is 2^_retryCount + 2 seconds, measured from the last load request and not from its
    // failure: more than 3 s with no failures, 10 s after three and 66 s at the cap of six.
    if (RealNow() - _lastRewardVideoLoadTime > std::pow(2.0, _retryCount) + 2.0) {
        log::Info("重试广告记载: {}", _retryCount);
        LoadRewardAd();
    }
}

// The time is stamped on every request, whoever makes it, so a load started by a closed video or a
// status change also pushes back the next retry in UpdateRewardVideoLoad.
void ADRewardManager::LoadRewardAd() {
    _lastRewardVideoLoadTime = RealNow();
    if (m_Backend != nullptr) {
        m_Backend->LoadRewardedAd(m_Backend->RewardedAdUnitId());
    }
}

// The map owns the logic. The pointer stays good across logins but not past Reset, which clears
// the map.
BaseAdRewardLogic* ADRewardManager::GetAdRewardLogic(int32_t id) const {
    const auto it = _rewardLogics.find(id);
    return it == _rewardLogics.end() ? nullptr : it->second.get();
}

bool ADRewardManager::IsRewardVideoAvailable(int32_t id) const {
    const BaseAdRewardLogic* logic = GetAdRewardLogic(id);
    // An unknown placement ends here in a normal build. A development build goes on with a null
    // config and an empty record and leaves the answer to the schema rule.
    if (logic == nullptr && !m_DevelopmentBuild) {
        return false;
    }
    return schema::config::IsRewardVideoAvailable(logic != nullptr ? &logic->config : nullptr,
                                                  RecordOf(logic != nullptr ? logic->record() : nullptr),
                                                  m_DevelopmentBuild);
}

// Cooldowns are compared on the device's clock because OnVideoRewarded also writes them from it;
// both sides must use the same clock. The daily reset is separate and goes by ServerNow.
bool ADRewardManager::CanShow(const BaseAdRewardLogic& logic) const {
    return schema::config::CanShowRewardVideo(logic.config, RecordOf(logic.record()),
                                              static_cast<double>(DeviceUnixNow()));
}

// Goes through the placement's logic, which calls back into Show. An unknown id returns false and
// neither callback runs.
bool ADRewardManager::TryShowRewardVideo(int32_t id, std::function<void()> onRewarded, std::function<void()> onClosed,
                                         const void* reward) {
    BaseAdRewardLogic* logic = GetAdRewardLogic(id);
    return logic != nullptr && logic->TryShowRewardVideo(id, std::move(onRewarded), std::move(onClosed), reward);
}

bool ADRewardManager::Show(BaseAdRewardLogic& logic, int32_t id, std::function<void()> onRewarded,
                           std::function<void()> onClosed, const void* reward) {
    // Each refusal below returns before anything has changed: no sound is muted, currentAD is
    // untouched and the callbacks are dropped without being called.
    if (!logic.IsAvailable()) {
        return false;
    }
    if (m_Backend == nullptr) {
        log::Warning("[Ads] no rewarded-video service: placement {} shows nothing", id);
        return false;
    }
    if (currentAD != nullptr) {
        // One video at a time: a second tap while one plays is not a second show.
        log::Info("[Ads] a video of placement {} is playing: placement {} waits", currentAD->RewardType, id);
        return false;
    }
    // This and the muting must come before the backend call, because a backend may call onClosed
    // before ShowRewardedVideo returns. Set afterwards, currentAD would stay on a finished video
    // and block every later show.
    currentAD = &logic;
    SendAdjust(analytics::AdjustEventToken::GetAdStartToken(id));
    MuteForVideo();
    // The callback keeps the id and looks the logic up again when the reward arrives. If Reset has
    // cleared the logics in the meantime, the lookup gives null and the reward is ignored, where a
    // stored reference would dangle.
    const int32_t placement = logic.RewardType;
    m_Backend->ShowRewardedVideo(
        logic.config.placement(),
        [this, placement, onRewarded = std::move(onRewarded)] {
            if (BaseAdRewardLogic* shown = GetAdRewardLogic(placement)) {
                OnVideoRewarded(*shown, onRewarded);
            }
        },
        [this, onClosed = std::move(onClosed)] { OnVideoClosed(onClosed); });
    shell::DynamicResolutionManager::Instance().SetResolution();
    return true;
}

// Books an earned reward: the view is counted and saved first, then the caller's callback runs,
// and OnUpdate comes last so that listeners see the new count and the callback's effects. The
// close callback may still follow; clearing currentAD and restoring the sound a second time
// changes nothing.
void ADRewardManager::OnVideoRewarded(BaseAdRewardLogic& logic, const std::function<void()>& onRewarded) {
    currentAD = nullptr;
    RestoreSound();
    // Without a record in the save there is nothing to count, but the player still gets the reward
    // through the callback below.
    if (auto* record = logic.record()) {
        schema::config::AdRewardRecord view = RecordOf(record);
        const int64_t now = DeviceUnixNow();
        schema::config::CountRewardedView(logic.config, view, static_cast<double>(now));
        record->set_watched_num(view.watchedNum);
        // The end of the cooldown is rounded up to whole seconds, so 100.2 is stored as 101;
        // cutting it to 100 would end the cooldown early. Placements without a cooldown keep their
        // stored time untouched.
        if (logic.config.cooldown() > 0) {
            *record->mutable_next_available_time() = schema::player::ToTimestamp(
                schema::player::FromUnixSeconds(static_cast<int64_t>(std::ceil(view.nextAvailableTime))));
        }
    }
    if (_playerData != nullptr) {
        _playerData->Save(false);
    }
    if (onRewarded) {
        onRewarded();
    }
    OnUpdate.Invoke();
    SendAdjust(analytics::AdjustEventToken::GetAdCompleteToken(logic.RewardType));
}

// Ends the show with or without a reward and requests the next video. The caller's callback runs
// last, when currentAD is already clear, so a new show is not turned away as a second video.
void ADRewardManager::OnVideoClosed(const std::function<void()>& onClosed) {
    currentAD = nullptr;
    RestoreSound();
    LoadRewardAd();
    if (onClosed) {
        onClosed();
    }
}

void ADRewardManager::MuteForVideo() {
    // Without a running sound system m_Muted stays false, so RestoreSound later has nothing to
    // undo.
    if (m_Muted || !shell::SoundSystem::IsInitialized()) {
        return;
    }
    // The mute events only: the stored switches stay as the player set them.
    m_Muted = true;
    shell::SoundSystem::Post(shell::SoundSystem::kBGMMuteOnEvent);
    shell::SoundSystem::Post(shell::SoundSystem::kSEMuteOnEvent);
}

void ADRewardManager::RestoreSound() {
    if (!m_Muted) {
        return;
    }
    m_Muted = false;
    if (!shell::SoundSystem::IsInitialized()) {
        return;
    }
    // Each channel is switched back on only if the player has not muted it. With music off and
    // sound on in the settings, only the sound effects' event is posted.
    if (!shell::SoundSystem::IsMusicMute()) {
        shell::SoundSystem::Post(shell::SoundSystem::kBGMMuteOffEvent);
    }
    if (!shell::SoundSystem::IsSoundMute()) {
        shell::SoundSystem::Post(shell::SoundSystem::kSEMuteOffEvent);
    }
}

platform::ui::ListenerId ADRewardManager::AddUpdateListener(std::function<void()> listener) {
    return OnUpdate.AddListener(std::move(listener));
}

void ADRewardManager::RemoveUpdateListener(platform::ui::ListenerId id) {
    OnUpdate.RemoveListener(id);
}

void ADRewardManager::OnRewardedStatusChanged(bool ready) {
    log::Info("广告是否加载 {}", ready);
    // Loads at once without waiting for the retry delay.
    if (!ready) {
        LoadRewardAd();
    }
}

void ADRewardManager::OnAdLoaded() {
    _retryCount = 0;
    log::Debug("[Ads] rewarded video loaded");
}

void ADRewardManager::OnAdLoadFailed() {
    // Only raises the delay; the next attempt comes from Tick through UpdateRewardVideoLoad. The
    // cap keeps the wait from doubling without end, and OnAdLoaded sets the count back to zero.
    _retryCount = std::min(_retryCount + 1, kMaxRetryCount);
    log::Debug("[Ads] rewarded video failed to load; retry count {}", _retryCount);
}

// The revenue event comes from the backend and is handed back to it, since the same interface also
// carries the report to the attribution service.
void ADRewardManager::OnAdRevenuePaid(const AdRevenueInfo& info) {
    log::Info("上报Ad Revenue数据: adUnitId: {}  adinfo: {} network: {}", info.adUnitId, info.revenue,
              info.networkName);
    if (m_Backend != nullptr) {
        m_Backend->ReportAdRevenue(info);
    }
}

// SetBackend(nullptr) also removes this listener from the subscribed backend, so no more events
// arrive from it. currentAD points into the logics and must be cleared along with them. Listeners
// of the static OnUpdate stay registered.
void ADRewardManager::Reset() {
    SetBackend(nullptr);
    _rewardLogics.clear();
    _playerData = nullptr;
    currentAD = nullptr;
    _retryCount = 0;
    _lastRewardVideoLoadTime = 0.0;
    _checkTimestamp = 0.0;
    m_DevelopmentBuild = false;
    m_Muted = false;
}

} // namespace orvel::ui::level
