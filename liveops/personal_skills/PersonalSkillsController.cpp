/*
 * Runs the elimination contest on top of the player's save. OnUpdate drives it: it reads the
 * config tables once, resets a run whose time is over and starts a new one when a window fits. In
 * between, OnPlay sets the run's own clock, CompleteJump thins out the participants and ClaimWin
 * grants the share. The run's state stays in the save record, so the getters read it afresh and
 * answer 0, false or null without a record. An activity id of 0 in the record means that no run is
 * on.
 */
#include "liveops/personal_skills/PersonalSkillsController.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace orvel::liveops::personal_skills {

namespace {

// from_chars does not skip leading spaces, so both ends are trimmed first. The whole text must be
// used up, so "0.3x" fails, and isfinite turns away "inf" and "nan", which from_chars accepts.
bool ParseShare(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

int64_t SecondsOf(const google::protobuf::Timestamp& time) {
    return time.seconds();
}

} // namespace

// ===== the rules =====

bool ParseDecreaseRating(std::string_view text, double& low, double& high) {
    // Splits at the first semicolon; a second one lands in the high part and fails there, as in
    // "0.3;0.5;1". On failure `low` may already have been written, so callers must not use the
    // values.
    const size_t split = text.find(';');
    if (split == std::string_view::npos || !ParseShare(text.substr(0, split), low) ||
        !ParseShare(text.substr(split + 1), high)) {
        platform::log::Error("[PersonalSkills] decreaseRating \"{}\" is not \"<low>;<high>\"", text);
        return false;
    }
    // Shares given in reverse are accepted: "0.5;0.3" yields 0.3 and 0.5.
    if (high < low) {
        std::swap(low, high);
    }
    return true;
}

// With 100 left, r 0.25 and a minimum of 5, 25 go, 75 stay and at most 7 rivals show. With 8 left
// the minimum wins over the drawn 2: 5 go, 3 stay and no rival shows.
JumpResult JumpOf(int32_t totalNum, double r, int32_t minDecrease, int32_t rivals) {
    const int32_t left = std::max(0, totalNum);
    const double drawn = std::max(r * static_cast<double>(left), static_cast<double>(minDecrease));
    // The clamp keeps the count between 0 and those left, so a minimum above `left` eliminates
    // everyone and a negative one brings nobody back.
    const int32_t eliminated = std::clamp(static_cast<int32_t>(std::trunc(drawn)), 0, left);
    JumpResult result{.eliminated = eliminated, .totalNum = left - eliminated};
    result.rivalsShown = std::min(std::max(0, rivals), result.totalNum / kParticipantsPerRival);
    return result;
}

const cfg::PBEVSkillLevelRating* RatingRowOf(const cfg::PBEVSkillLevelRatings& table, int32_t level) {
    if (table.levelrating_size() == 0) {
        return nullptr;
    }
    // The position is counted from 0, and a negative level takes the first row.
    const int32_t at = std::clamp(level, 0, table.levelrating_size() - 1);
    return &table.levelrating(at);
}

// Integer division: 1000 among 300 gives 3 each, and the remainder is granted to nobody. More
// survivors than prize gives 0, which also makes the win unclaimable.
int32_t PrizeShare(int32_t grandPrize, int32_t totalNum) {
    return totalNum > 0 ? grandPrize / totalNum : 0;
}

// ===== the controller =====

PersonalSkillsController::PersonalSkillsController(PersonalSkillsContext context) : m_context(std::move(context)) {}

int64_t PersonalSkillsController::Now() const {
    return m_context.utcNow ? m_context.utcNow()
                            : schema::player::ToUnixSeconds(m_context.player.LocalTimeNow().UtcDateTimeNow());
}

PersonalSkillsController* PersonalSkillsController::Of(player::PlayerData& player) {
    return player.Controllers().Get<PersonalSkillsController>(player::FeatureSlot::PersonalSkillsController);
}

const cfg::PBKxPlayer::PersonalSkills* PersonalSkillsController::Data() const {
    const cfg::PBKxPlayer* save = m_context.player.Data();
    return save != nullptr && save->has_personalskills() ? &save->personalskills() : nullptr;
}

int32_t PersonalSkillsController::CurrentLevel() const {
    return Data() != nullptr ? Data()->currentlevel() : 0;
}

int32_t PersonalSkillsController::LastLevel() const {
    return Data() != nullptr ? Data()->lastlevel() : 0;
}

int32_t PersonalSkillsController::TotalNum() const {
    return Data() != nullptr ? Data()->totalnum() : 0;
}

// `m_Config` is set by the first tick; until then the same first row is looked up directly.
int32_t PersonalSkillsController::RewardNum() const {
    const cfg::PBEVSkillConfig* config = m_Config;
    if (config == nullptr) {
        const auto* table = m_context.configs.Get<cfg::PBEVSkillConfigs>();
        config = table != nullptr && table->config_size() > 0 ? &table->config(0) : nullptr;
    }
    return config != nullptr ? config->grandprizenum() : 0;
}

bool PersonalSkillsController::IsPlay() const {
    return Data() != nullptr && Data()->isplay();
}

bool PersonalSkillsController::IsFail() const {
    return Data() != nullptr && Data()->isfail();
}

// The two levels differ from the moment a level is won until CompleteJump brings `lastlevel` up to
// `currentlevel`.
bool PersonalSkillsController::HasNextJump() const {
    return Data() != nullptr && Data()->currentlevel() != Data()->lastlevel();
}

bool PersonalSkillsController::IsFinalChallenge() const {
    return Data() != nullptr && Data()->currentlevel() == kFinalLevel;
}

// Both levels must be at the final one, so the last jump has to be completed first. The claim
// closes at the end second itself, whereas OnUpdate resets the run only after it.
bool PersonalSkillsController::IsWinClaimable() const {
    const auto* data = Data();
    // A claimed win keeps its run until the run's end, marked claimed.
    return data != nullptr && data->isplay() && !data->isfail() && !data->win_claimed() &&
           Now() < SecondsOf(data->endtime()) && data->currentlevel() == kFinalLevel &&
           data->lastlevel() == kFinalLevel && WinShare() > 0;
}

int32_t PersonalSkillsController::WinShare() const {
    return PrizeShare(RewardNum(), TotalNum());
}

int32_t PersonalSkillsController::ClaimWin() {
    // The claimed mark makes this check fail on a second call, so the share is granted once per
    // run.
    if (!IsWinClaimable()) {
        return 0;
    }
    const int32_t share = WinShare();
    const std::pair<int32_t, int32_t> rewards[] = {{kWinPrizeItem, share}};
    // The share and the claimed mark are one save; the run goes on to its own end.
    player::Grants(m_context.player).Claim(rewards, player::EItemReason::PersonalSkill, [this] {
        m_context.player.Data()->mutable_personalskills()->set_win_claimed(true);
    });
    return share;
}

const google::protobuf::RepeatedPtrField<cfg::PBKxPlayer::SkillPlayer>*
PersonalSkillsController::GetSkillPlayers() const {
    return Data() != nullptr ? &Data()->players() : nullptr;
}

void PersonalSkillsController::ReadTables() {
    if (m_read) {
        return;
    }
    // Set before the lookups, so they happen once: a table missing now stays null in its member,
    // and the warning is logged once rather than every frame.
    m_read = true;
    m_SkillOveralls = m_context.configs.Get<cfg::PBEVSkillOveralls>();
    const auto* configs = m_context.configs.Get<cfg::PBEVSkillConfigs>();
    m_Config = configs != nullptr && configs->config_size() > 0 ? &configs->config(0) : nullptr;
    m_LevelRating = m_context.configs.Get<cfg::PBEVSkillLevelRatings>();
    if (m_SkillOveralls == nullptr || m_Config == nullptr || m_LevelRating == nullptr) {
        platform::log::Warning("[PersonalSkills] a config table is missing: no run starts");
    }
}

const cfg::PBEVSkillOverall* PersonalSkillsController::WindowById(int32_t activityId) const {
    // OnUpdate asks for the same id on every tick of a run, so the last window found is kept. The
    // pointer leads into the config table and relies on that table staying in place. An id that is
    // not found is not remembered and is searched again.
    if (m_SkillOverallCache != nullptr && m_SkillOverallCache->activityid() == activityId) {
        return m_SkillOverallCache;
    }
    const auto* windows = m_SkillOveralls != nullptr ? m_SkillOveralls : m_context.configs.Get<cfg::PBEVSkillOveralls>();
    if (windows == nullptr) {
        return nullptr;
    }
    for (const cfg::PBEVSkillOverall& window : windows->activity()) {
        if (window.activityid() == activityId) {
            m_SkillOverallCache = &window;
            return &window;
        }
    }
    return nullptr;
}

int32_t PersonalSkillsController::GetActivityId() const {
    const auto* data = Data();
    if (data == nullptr || data->activity_id() < 1) {
        return 0;
    }
    const cfg::PBEVSkillOverall* window = WindowById(data->activity_id());
    // An id that the config no longer lists counts as 0, so IsOpen turns false even before the
    // next tick resets the run.
    return window != nullptr ? window->activityid() : 0;
}

const cfg::PBEVSkillOverall* PersonalSkillsController::ValidWindow() const {
    // StartRun reads `m_Config` unchecked and relies on this test.
    if (m_SkillOveralls == nullptr || m_Config == nullptr) {
        return nullptr;
    }
    int32_t level = m_context.player.Level();
    if (m_context.welldoneShown && m_context.welldoneShown()) {
        // While the panel shows, a player at level 30 counts as 29, so a window that asks for 30
        // waits until the panel is gone.
        --level;
    }
    const int64_t now = Now();
    for (const cfg::PBEVSkillOverall& window : m_SkillOveralls->activity()) {
        if (!window.has_start_time() || !window.has_end_time() || level < window.level()) {
            continue;
        }
        // The start second belongs to the window and the end second does not. Where windows
        // overlap, the first in table order wins.
        if (now >= SecondsOf(window.start_time()) && now < SecondsOf(window.end_time())) {
            return &window;
        }
    }
    return nullptr;
}

platform::TimeSpan PersonalSkillsController::GetSurplusTime() const {
    const auto* data = Data();
    if (data == nullptr) {
        return platform::TimeSpan(0);
    }
    // A run in play counts down to its own end, otherwise the end of its window is used. Once that
    // end has passed the result is negative, so callers must expect values below zero.
    int64_t end = 0;
    if (data->isplay()) {
        end = SecondsOf(data->endtime());
    } else {
        const cfg::PBEVSkillOverall* window = data->activity_id() >= 1 ? WindowById(data->activity_id()) : nullptr;
        if (window == nullptr) {
            return platform::TimeSpan(0);
        }
        end = SecondsOf(window->end_time());
    }
    return platform::TimeSpan((end - Now()) * platform::TimeSpan::TicksPerSecond);
}

void PersonalSkillsController::OnPlay() {
    cfg::PBKxPlayer* save = m_context.player.Data();
    if (save == nullptr || !save->has_personalskills()) {
        return;
    }
    auto& data = *save->mutable_personalskills();
    data.set_isplay(true);
    const int32_t minutes = m_Config != nullptr ? m_Config->duration() : 0;
    // Replaces the window end that StartRun wrote. A duration of 30 sets the end 1800 seconds from
    // now; this may lie past the window's end, but OnUpdate checks both. The product is taken in
    // 64 bits so that it cannot overflow.
    data.mutable_endtime()->set_seconds(Now() + int64_t{minutes} * 60);
    data.mutable_endtime()->set_nanos(0);
}

void PersonalSkillsController::CompleteJump() {
    cfg::PBKxPlayer* save = m_context.player.Data();
    if (save == nullptr || !save->has_personalskills()) {
        return;
    }
    auto& data = *save->mutable_personalskills();
    // Done before the rating is looked up, so the jump counts as shown even when a missing or
    // malformed rating leaves the numbers as they are.
    data.set_lastlevel(data.currentlevel());
    const cfg::PBEVSkillLevelRatings* ratings =
        m_LevelRating != nullptr ? m_LevelRating : m_context.configs.Get<cfg::PBEVSkillLevelRatings>();
    const cfg::PBEVSkillLevelRating* row = ratings != nullptr ? RatingRowOf(*ratings, data.currentlevel()) : nullptr;
    double low = 0.0;
    double high = 0.0;
    if (row == nullptr || !ParseDecreaseRating(row->decreaserating(), low, high)) {
        return; // no elimination without a rating
    }
    // Without a random source the low share is used, which makes the result fixed.
    const double r = m_context.random != nullptr ? m_context.random->RangeReal(low, high) : low;
    const JumpResult jump = JumpOf(data.totalnum(), r, row->mindecrease(), data.players_size());
    data.set_totalnum(jump.totalNum);
    // Rivals are dropped from the end, so those who stay keep their positions and names.
    while (data.players_size() > jump.rivalsShown) {
        data.mutable_players()->RemoveLast();
    }
}

// The zero activity id lets OnUpdate start a new run in the same tick. The rivals stay in the
// record until StartRun replaces them. The event comes last, so listeners find the cleared record.
void PersonalSkillsController::ResetRun(cfg::PBKxPlayer::PersonalSkills& data) {
    data.set_activity_id(0);
    data.set_lastlevel(0);
    data.set_currentlevel(0);
    data.set_isplay(false);
    data.set_isfail(true);
    data.set_totalnum(0);
    data.set_win_claimed(false);
    data.mutable_endtime()->set_seconds(Now());
    data.mutable_endtime()->set_nanos(0);
    m_context.player.SaveAndUpload();
    OnChanged.Invoke(false);
}

void PersonalSkillsController::InitSkillPlayersData(cfg::PBKxPlayer::PersonalSkills& data) {
    data.clear_players();
    for (int i = 0; i < kRivals; ++i) {
        cfg::PBKxPlayer::SkillPlayer& rival = *data.add_players();
        const int32_t letter = m_context.random != nullptr ? m_context.random->Range(0, 26) : i;
        rival.set_name(std::string(1, static_cast<char>('A' + letter)));
        rival.set_color(m_context.random != nullptr ? m_context.random->Range(0, 3) : i % 3);
    }
}

// Needs a loaded save and a non-null `m_Config`; OnUpdate and ValidWindow have checked both. The
// record is created here if the save has none yet.
void PersonalSkillsController::StartRun(const cfg::PBEVSkillOverall& window) {
    cfg::PBKxPlayer* save = m_context.player.Data();
    auto& data = *save->mutable_personalskills();
    data.set_activity_id(window.activityid());
    data.set_lastlevel(0);
    data.set_currentlevel(0);
    data.set_isplay(true);
    data.set_isfail(false);
    data.set_totalnum(m_Config->totalnum());
    data.set_win_claimed(false);
    *data.mutable_endtime() = window.end_time();
    InitSkillPlayersData(data);
    m_context.player.SaveAndUpload();
    OnChanged.Invoke(true);
}

void PersonalSkillsController::OnUpdate() {
    cfg::PBKxPlayer* save = m_context.player.Data();
    if (save == nullptr) {
        return;
    }
    ReadTables();
    // The reset comes before the start. If a run's own clock is over while its window is still
    // open, both happen in one tick and OnChanged fires false, then true, provided the player's
    // level still fits.
    if (save->has_personalskills() && save->personalskills().activity_id() > 0) {
        auto& data = *save->mutable_personalskills();
        const cfg::PBEVSkillOverall* window = WindowById(data.activity_id());
        const int64_t now = Now();
        // A window taken out of the config ends its run as well.
        if (window == nullptr || now > SecondsOf(window->end_time()) || now > SecondsOf(data.endtime())) {
            ResetRun(data);
        }
    }
    // Tested again from the save, because ResetRun may just have cleared the id.
    if (!save->has_personalskills() || save->personalskills().activity_id() == 0) {
        if (const cfg::PBEVSkillOverall* window = ValidWindow()) {
            StartRun(*window);
        }
    }
}

} // namespace orvel::liveops::personal_skills
