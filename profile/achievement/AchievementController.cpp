/*
 * Turns item and task events into collection progress, notices and claimable rewards. An item
 * change is mapped to its suit and a task end to its room; the content is then mapped to its
 * group, whose freshly counted progress is compared with the last announced one. Group lists are
 * built on first use and kept, while completion is recounted at each query. Claims and guild
 * messages finish later, so they reach the controller through a shared token that the destructor
 * nulls. Init must run before events matter, since it subscribes and sets the baselines.
 */
#include "profile/achievement/AchievementController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementServices.h"
#include "profile/achievement/UIAchievementComplete.h"
#include "profile/achievement/UIAchievementProgress.h"
#include "schema/config/AchievementTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <algorithm>

namespace orvel::profile::achievement {

namespace log = platform::log;

namespace {

// Copies the row into plain containers, so the group no longer depends on the table's memory.
AchievementData FromRow(int32_t id, const std::string& name, const google::protobuf::RepeatedField<int32_t>& reward,
                        const google::protobuf::RepeatedField<int32_t>& content) {
    return {.GroupContent = {content.begin(), content.end()},
            .GroupName = name,
            .GroupReward = {reward.begin(), reward.end()},
            .Id = id};
}

// The completion reward as flat id and count lists.
void SplitReward(const AchievementData& data, std::vector<int32_t>& ids, std::vector<int32_t>& counts) {
    // The parser takes a protobuf field, so the vector is copied back into one. The outputs run in
    // parallel: counts[i] belongs to ids[i]. Both are appended to, so callers pass them in empty.
    google::protobuf::RepeatedField<int32_t> flat(data.GroupReward.begin(), data.GroupReward.end());
    for (const schema::config::ItemCount& item : schema::config::AchievementRewardItems(flat, data.Id)) {
        ids.push_back(item.itemId);
        counts.push_back(item.count);
    }
}

// Reads without creating anything: a missing record, section or type gives null, which callers
// treat as nothing claimed. The mutable accessors used when marking would add empty sections
// instead.
const cfg::PBKxPlayer::Achievement::Data* RecordOf(const cfg::PBKxPlayer* record, EAchievementType type) {
    if (record == nullptr || !record->has_achievement()) {
        return nullptr;
    }
    const auto& achievement = record->achievement();
    switch (type) {
    case EAchievementType::Suit: return achievement.has_suit() ? &achievement.suit() : nullptr;
    case EAchievementType::Room: return achievement.has_room() ? &achievement.room() : nullptr;
    }
    return nullptr;
}

bool Contains(const google::protobuf::RepeatedField<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

std::vector<int32_t> RoomTaskIds(shell::ConfigManager& configs, int32_t roomId, int32_t taskType) {
    std::vector<int32_t> ids;
    if (const auto* tasks = configs.Get<cfg::PBKxTasks>()) {
        for (const cfg::PBKxTask& task : tasks->tasks()) {
            if (task.room() == roomId && (taskType == 0 || task.tasktype() == taskType)) {
                ids.push_back(task.id());
            }
        }
    }
    return ids;
}

// The claim: a free coroutine holding the controller through its liveness token.
struct AchievementController::Claim {
    // All parameters are taken by value because the coroutine outlives the call that starts it.
    // The shared token keeps the pointer cell alive, not the controller itself.
    static platform::Task<void> Run(std::shared_ptr<AchievementController*> alive, EAchievementType type, int32_t id,
                                    EAchievementRewardType rewardType) {
        AchievementController* self = *alive;
        const AchievementData* found = self->GetAchievementData(type, id);
        if (found == nullptr) {
            co_return;
        }
        // Copied because the found pointer leads into the controller's cached list, which may be
        // gone once the wait below ends.
        const AchievementData data = *found;
        std::vector<int32_t> ids, counts;
        if (rewardType == EAchievementRewardType::Completed) {
            SplitReward(data, ids, counts);
        } else if (rewardType == EAchievementRewardType::Share) {
            // The share reward does not come from the group's row: it is 50 of item 11 for any
            // group.
            ids = {kShareRewardItem};
            counts = {ShareRewardDiamond};
        }
        // Both kinds of reward need the full group. With three contents and two completed, 2 < 3
        // ends the claim here; a reward already on record ends it too.
        if (self->GetNewAchievementProgress(type, id) < static_cast<int32_t>(data.GroupContent.size()) ||
            self->HasGetReward(type, id, rewardType)) {
            co_return;
        }
        // The record and the items are one save, before the pop-up: a second claim while this one's pop-up
        // shows finds the record.
        std::vector<std::pair<int32_t, int32_t>> rewards;
        for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) {
            rewards.emplace_back(ids[i], counts[i]);
        }
        // Checked before the grant because the callback below ignores the result of marking.
        // Without this test, items could be given with no record to stop a second claim.
        if (!self->CanMarkGetReward(rewardType)) {
            co_return;
        }
        player::Grants(self->m_context.player).Claim(rewards, player::EItemReason::Achievement, [&] {
            self->MarkGetReward(type, id, rewardType);
        });
        // Comes after the mark is written, so listeners that recount on the event no longer find a
        // completed group claimable.
        self->AnnounceGetReward(type, id, rewardType);
        log::Info("[Achievement] group {} of type {}: reward {} claimed", id, static_cast<int>(type),
                  static_cast<int>(rewardType));
        const AchievementServices& services = AchievementServices::Current();
        if (services.show) {
            platform::Task<void> shown = services.show(ids, counts);
            co_await shown;
        }
        // The controller may have been destroyed during the wait, so the token is tested and self
        // is not touched from here on. A share claim ends here, as only completion has a pop-up.
        if (*alive == nullptr || rewardType != EAchievementRewardType::Completed) {
            co_return;
        }
        if (ui::UIManager* panels = services.panels ? services.panels() : nullptr) {
            panels->Open(UIAchievementComplete::kUIName,
                         UIAchievementComplete::OpenParam{.AchievementType = type, .Data = data});
        }
    }
};

// The token holds this object's address. Work that ends later copies the token and checks the
// address before using the controller.
AchievementController::AchievementController(AchievementContext context)
    : m_context(context), m_alive(std::make_shared<AchievementController*>(this)) {}

// Nulling the cell tells every holder of the token that the controller is gone, even while they
// keep the cell itself alive.
AchievementController::~AchievementController() {
    *m_alive = nullptr;
}

AchievementController* AchievementController::Of(player::PlayerData& player) {
    return player.Controllers().Get<AchievementController>(player::FeatureSlot::AchievementController);
}

void AchievementController::Init() {
    player::PlayerData& player = m_context.player;
    m_PropChanged = player.OnPropChanged.Subscribe([this](int32_t item, int32_t count) { OnPropChanged(item, count); });
    m_LevelChanged = player.OnLevelChanged.Subscribe([this] { OnLevelChanged(); });

    // Records what is already complete without announcing it. A group at 2 of 3 here stays silent
    // until a later event finds 3. Both types have a list and a map, so the pointers can be
    // dereferenced unchecked.
    for (const EAchievementType type : {EAchievementType::Suit, EAchievementType::Room}) {
        std::map<int32_t, int32_t>& progress = *Progress(type);
        progress.clear();
        for (const AchievementData& data : *GetAchievementDatas(type)) {
            progress[data.Id] = GetNewAchievementProgress(type, data.Id);
        }
    }
    // The starting state for level changes, so a player who is already past the level gets no
    // unlock event.
    m_LastIsUnlock = IsUnlock();
}

// --- groups and progress ---

const std::vector<AchievementData>* AchievementController::GetAchievementDatas(EAchievementType type) {
    if (type == EAchievementType::Suit) {
        // The optional tells "not built yet" from "built and empty", so a missing table gives an
        // empty list that is not looked up again. The list is not changed after it is built, so
        // pointers into it stay valid as long as the controller.
        if (!m_SuitDatas) {
            m_SuitDatas.emplace();
            if (const auto* table = m_context.configs.Get<cfg::PBAchievementSuitGroups>()) {
                for (const cfg::PBAchievementSuitGroup* row : schema::config::SuitGroupsInOrder(*table)) {
                    m_SuitDatas->push_back(FromRow(row->id(), row->group_name(), row->group_reward(), row->group_content()));
                }
            }
        }
        return &*m_SuitDatas;
    }
    if (type == EAchievementType::Room) {
        if (!m_RoomDatas) {
            m_RoomDatas.emplace();
            if (const auto* table = m_context.configs.Get<cfg::PBAchievementRoomGroups>()) {
                for (const cfg::PBAchievementRoomGroup* row : schema::config::RoomGroupsInOrder(*table)) {
                    m_RoomDatas->push_back(FromRow(row->id(), row->group_name(), row->group_reward(), row->group_content()));
                }
            }
        }
        return &*m_RoomDatas;
    }
    return nullptr;
}

const AchievementData* AchievementController::GetAchievementData(EAchievementType type, int32_t id) {
    const std::vector<AchievementData>* datas = GetAchievementDatas(type);
    if (datas == nullptr) {
        return nullptr;
    }
    // The result points into the cached list: it must not be kept beyond the controller's life.
    const auto it = std::find_if(datas->begin(), datas->end(), [id](const AchievementData& d) { return d.Id == id; });
    return it != datas->end() ? &*it : nullptr;
}

int32_t AchievementController::GetNewAchievementProgress(EAchievementType type, int32_t id) {
    const AchievementData* data = GetAchievementData(type, id);
    if (data == nullptr) {
        return 0;
    }
    // Counts completed contents in any order: for {4, 7, 9} with 4 and 9 done the progress is 2.
    // The group is full when this equals the size of the list.
    return static_cast<int32_t>(std::count_if(data->GroupContent.begin(), data->GroupContent.end(),
                                              [&](int32_t content) { return IsContentItemCompleted(type, content); }));
}

std::map<int32_t, int32_t>* AchievementController::Progress(EAchievementType type) {
    switch (type) {
    case EAchievementType::Suit: return &m_SuitProgress;
    case EAchievementType::Room: return &m_RoomProgress;
    }
    return nullptr;
}

int32_t AchievementController::GetOldAchievementProgress(EAchievementType type, int32_t id) const {
    // Holds the progress last announced or taken as baseline, not the current one. A group without
    // an entry reads as 0.
    const std::map<int32_t, int32_t>& progress = type == EAchievementType::Suit ? m_SuitProgress : m_RoomProgress;
    const auto it = progress.find(id);
    return it != progress.end() ? it->second : 0;
}

void AchievementController::UpdateAchievementProgress(EAchievementType type, int32_t id, int32_t progress) {
    if (std::map<int32_t, int32_t>* map = Progress(type)) {
        (*map)[id] = progress;
    }
}

bool AchievementController::IsContentItemCompleted(EAchievementType type, int32_t contentId) {
    if (type == EAchievementType::Suit) {
        // A suit id missing from the item configuration counts as not completed, so its group
        // cannot fill up.
        if (m_context.configs.GetItem(contentId) == nullptr) {
            log::Warning("[Achievement] suit {}: parameter is null, please check", contentId);
            return false;
        }
        return m_context.player.IsSuitHave(contentId);
    }
    if (type == EAchievementType::Room) {
        const AchievementServices& services = AchievementServices::Current();
        const std::vector<int32_t> tasks = RoomTaskIds(m_context.configs, contentId);
        // Needed because all_of is true for an empty list: a room without tasks would otherwise
        // count as finished.
        if (tasks.empty()) {
            return false;
        }
        // With no task service installed, each task counts as open and the room as incomplete.
        return std::all_of(tasks.begin(), tasks.end(),
                           [&](int32_t task) { return services.taskComplete && services.taskComplete(task); });
    }
    return false;
}

bool AchievementController::TryGetAchievementId(EAchievementType type, int32_t contentId, int32_t& id) {
    // The output is reset first, so it is 0 whenever the result is false. If a content is listed
    // in several groups, the first in list order wins.
    id = 0;
    const std::vector<AchievementData>* datas = GetAchievementDatas(type);
    if (datas == nullptr) {
        return false;
    }
    for (const AchievementData& data : *datas) {
        if (std::find(data.GroupContent.begin(), data.GroupContent.end(), contentId) != data.GroupContent.end()) {
            id = data.Id;
            return true;
        }
    }
    return false;
}

bool AchievementController::TryGetSuitId(int32_t itemId, int32_t& suitId) {
    suitId = 0;
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (suits == nullptr) {
        return false;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        // Accepts the suit's own id as well as the id of one of its items, since either may arrive
        // as the changed item. The first matching suit is taken.
        if (suit.id() == itemId || Contains(suit.items(), itemId)) {
            suitId = suit.id();
            return true;
        }
    }
    return false;
}

const cfg::PBKxMakeUpSuit* AchievementController::FindSuit(int32_t suitId) {
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (suits == nullptr) {
        return nullptr;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        // Matches the suit id alone, unlike the search above, which also accepts the ids of its
        // items.
        if (suit.id() == suitId) {
            return &suit;
        }
    }
    return nullptr;
}

// --- unlock, claimable groups, new groups ---

int32_t AchievementController::UnlockLevel() {
    // -1 means not read yet. Without the table the level becomes 0, which a player of level 0 or
    // more already meets.
    if (m_UnlockLevel < 0) {
        const auto* table = m_context.configs.Get<cfg::PBAchievementUnlock>();
        m_UnlockLevel = table != nullptr ? schema::config::AchievementUnlockLevel(*table) : 0;
    }
    return m_UnlockLevel;
}

bool AchievementController::IsUnlock() {
    return m_context.player.Level() >= UnlockLevel();
}

void AchievementController::OnLevelChanged() {
    const bool unlocked = IsUnlock();
    // Only a change of state is reported: with unlock level 20, going from 19 to 20 fires and 20
    // to 21 does not. The count event follows because the reward count is held at 0 while locked.
    if (unlocked != m_LastIsUnlock) {
        m_LastIsUnlock = unlocked;
        OnStateChanged.Invoke(unlocked);
        OnRewardNumChanged.Invoke();
    }
}

bool AchievementController::Claimable(EAchievementType type, const AchievementData& data) {
    // Compares fresh progress, not the announced one, so a group counts as claimable even if its
    // notice was not shown. The share reward plays no part here.
    return GetNewAchievementProgress(type, data.Id) >= static_cast<int32_t>(data.GroupContent.size()) &&
           !HasGetCompleteReward(type, data.Id);
}

int32_t AchievementController::GetRewardNum() {
    return GetRewardNum(EAchievementType::Suit) + GetRewardNum(EAchievementType::Room);
}

int32_t AchievementController::GetRewardNum(EAchievementType type) {
    // A locked feature shows no claimable groups, even when some are already full.
    if (!IsUnlock()) {
        return 0;
    }
    const std::vector<AchievementData>* datas = GetAchievementDatas(type);
    if (datas == nullptr) {
        return 0;
    }
    return static_cast<int32_t>(
        std::count_if(datas->begin(), datas->end(), [&](const AchievementData& data) { return Claimable(type, data); }));
}

int32_t AchievementController::GetFirstCouldReward(EAchievementType type) {
    const std::vector<AchievementData>* datas = GetAchievementDatas(type);
    if (datas == nullptr) {
        return -1;
    }
    // The result is a position in the group list, not a group id, and -1 when nothing can be
    // claimed. The unlock level is not considered here.
    for (size_t i = 0; i < datas->size(); ++i) {
        if (Claimable(type, (*datas)[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool AchievementController::HasNewAchievementConfig() {
    const int32_t total = static_cast<int32_t>(GetAchievementDatas(EAchievementType::Suit)->size() +
                                               GetAchievementDatas(EAchievementType::Room)->size());
    // The total serves as its own default, so a player with no stored number sees nothing as new.
    // With 8 stored and 10 groups now, 8 < 10 reports new ones.
    return m_context.prefs.GetInt(kLastConfigKey, total) < total;
}

void AchievementController::SaveNewAchievementConfigIfNeed() {
    const int32_t total = static_cast<int32_t>(GetAchievementDatas(EAchievementType::Suit)->size() +
                                               GetAchievementDatas(EAchievementType::Room)->size());
    // Here the default is 0, so the first call stores the total whenever there are groups. The
    // stored number only grows: with 10 stored and 8 groups left, nothing is written.
    if (m_context.prefs.GetInt(kLastConfigKey, 0) < total) {
        m_context.prefs.SetInt(kLastConfigKey, total);
        m_context.prefs.Save();
        OnRewardNumChanged.Invoke();
    }
}

// --- rewards ---

bool AchievementController::HasGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) const {
    // Without a loaded save or a section for this type, the answer is "not claimed".
    const cfg::PBKxPlayer::Achievement::Data* data = RecordOf(m_context.player.Data(), type);
    if (data == nullptr) {
        return false;
    }
    switch (rewardType) {
    case EAchievementRewardType::Completed: return Contains(data->rewards(), id);
    case EAchievementRewardType::Share: return Contains(data->shares(), id);
    }
    return false;
}

void AchievementController::SaveGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) {
    // A reward that is already marked, or cannot be marked, causes neither a save nor an event.
    // This path records the reward but grants no items.
    if (!MarkGetReward(type, id, rewardType)) {
        return;
    }
    m_context.player.Save(true);
    AnnounceGetReward(type, id, rewardType);
}

bool AchievementController::CanMarkGetReward(EAchievementRewardType rewardType) const {
    if (m_context.player.Data() == nullptr) {
        log::Warning("[Achievement] no save record: the reward is not recorded");
        return false;
    }
    return rewardType == EAchievementRewardType::Completed || rewardType == EAchievementRewardType::Share;
}

bool AchievementController::MarkGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) {
    // The first test keeps an id from being listed twice; the second guarantees that the record
    // dereferenced below exists.
    if (HasGetReward(type, id, rewardType) || !CanMarkGetReward(rewardType)) {
        return false;
    }
    cfg::PBKxPlayer* record = m_context.player.Data();
    // The mutable accessors create the section on first use, so a player's first claim needs no
    // preparation. Writing the mark does not save it: the caller does that.
    cfg::PBKxPlayer::Achievement& achievement = *record->mutable_achievement();
    cfg::PBKxPlayer::Achievement::Data* data = nullptr;
    switch (type) {
    case EAchievementType::Suit: data = achievement.mutable_suit(); break;
    case EAchievementType::Room: data = achievement.mutable_room(); break;
    }
    if (data == nullptr) {
        return false;
    }
    switch (rewardType) {
    case EAchievementRewardType::Completed: data->add_rewards(id); break;
    case EAchievementRewardType::Share: data->add_shares(id); break;
    default: return false;
    }
    return true;
}

void AchievementController::AnnounceGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) {
    // The specific event goes out before the count event. Any kind other than completion is
    // announced as a share, so callers must have checked the kind already.
    if (rewardType == EAchievementRewardType::Completed) {
        OnGetCompletedRewardEvent.Invoke(type, id);
    } else {
        OnGetShareRewardEvent.Invoke(type, id);
    }
    OnRewardNumChanged.Invoke();
}

void AchievementController::OnGetReward(EAchievementType type, int32_t id, EAchievementRewardType rewardType) {
    // Hands over the shared token instead of this, so the controller may be destroyed while the
    // claim is still showing its items.
    Claim::Run(m_alive, type, id, rewardType);
}

void AchievementController::OnDisplayReward(const platform::GameObject* anchor, EAchievementType type, int32_t id) {
    const AchievementData* data = GetAchievementData(type, id);
    // An unknown group leaves this null as well, so the single test below covers both cases and
    // the data can be dereferenced after it.
    ui::TooltipManager* tooltips = data != nullptr ? ui::TooltipManager::Instance() : nullptr;
    if (tooltips == nullptr) {
        return;
    }
    std::vector<int32_t> ids, counts;
    SplitReward(*data, ids, counts);
    const std::string title = ui::Match3Text(type == EAchievementType::Suit ? "Achievement_SuitGift"
                                                                                   : "Achievement_RoomGift");
    // The tooltip call takes a non-const anchor, hence the cast.
    tooltips->DisplayTooltip({ids.begin(), ids.end()}, {counts.begin(), counts.end()},
                             const_cast<platform::GameObject*>(anchor), 3, 400, 150, 3, 1.0f, title);
}

// --- announcements ---

void AchievementController::FireProgressIfNeed(EAchievementType type, int32_t contentId) {
    int32_t id = 0;
    // Unfinished contents stop here, before the group search. The order matters only for cost, as
    // both conditions must hold.
    if (!IsContentItemCompleted(type, contentId) || !TryGetAchievementId(type, contentId, id)) {
        return;
    }
    const int32_t old = GetOldAchievementProgress(type, id);
    const int32_t now = GetNewAchievementProgress(type, id);
    // Filters repeated events: an item change for a suit that is already counted finds old equal
    // to now and shows nothing.
    if (old >= now) {
        return;
    }
    // Stored before the notice is raised, so another event for the same content is not announced
    // again. It is stored even when there is no panel manager, in which case that step is not
    // shown later.
    UpdateAchievementProgress(type, id, now);
    const AchievementData* data = GetAchievementData(type, id);
    const AchievementServices& services = AchievementServices::Current();
    if (ui::UIManager* panels = services.panels ? services.panels() : nullptr) {
        // Through the notice's queue: a second advance while the first notice shows comes after it.
        UIAchievementProgress::Announce(
            *panels, UIAchievementProgress::OpenParam{.Achievement = *data, .FromProgress = old, .ToProgress = now});
    }
    // Going from 1 to 2 of 3 leaves the claimable count alone; reaching 3 of 3 can raise it, so
    // listeners are told only then.
    if (now >= static_cast<int32_t>(data->GroupContent.size())) {
        OnRewardNumChanged.Invoke();
    }
}

void AchievementController::TrySendRareSuitMsgToGuild(int32_t suitId) {
    const cfg::PBKxMakeUpSuit* suit = FindSuit(suitId);
    const AchievementServices& services = AchievementServices::Current();
    const int64_t guildId = services.guildId ? services.guildId() : 0;
    // Stops for an unknown suit, a player without a guild, or a suit of rarity below 3; rarity 3
    // itself is announced.
    if (suit == nullptr || guildId <= 0 || suit->rare() < kAnnouncedRare) {
        return;
    }
    const cfg::PBKxPlayer* record = m_context.player.Data();
    // The save record blocks suits announced earlier, and the list in memory blocks those whose
    // answer is still awaited. Without the latter, two quick item changes could send the same suit
    // twice.
    if (!m_context.player.IsSuitHave(suitId) || record == nullptr || Contains(record->getedsuitidlist(), suitId) ||
        std::find(m_Announcing.begin(), m_Announcing.end(), suitId) != m_Announcing.end() || !services.sendSuitMessage) {
        return;
    }
    // Entered before sending, so the callback finds the entry to remove even if it is called at
    // once.
    m_Announcing.push_back(suitId);
    // The weak copy does not prolong the token's life. The callback checks both that the token
    // exists and that its address is not null.
    std::weak_ptr<AchievementController*> alive = m_alive;
    services.sendSuitMessage(guildId, suitId, [alive, suitId](bool accepted) {
        const auto self = alive.lock();
        AchievementController* controller = self ? *self : nullptr;
        if (controller == nullptr) {
            return;
        }
        // Removed whatever the answer, so a refused announcement can be tried again on the suit's
        // next item change.
        std::erase(controller->m_Announcing, suitId);
        cfg::PBKxPlayer* data = controller->m_context.player.Data();
        // The save record is fetched again because it may have changed during the wait. Only an
        // accepted message is recorded, and an id already listed is not added twice.
        if (!accepted || data == nullptr || Contains(data->getedsuitidlist(), suitId)) {
            return;
        }
        data->add_getedsuitidlist(suitId);
        controller->m_context.player.Save(false);
        log::Info("[Achievement] rare suit {} announced to the guild", suitId);
    });
}

// --- handlers ---

void AchievementController::OnPropChanged(int32_t itemId, int32_t) {
    int32_t suitId = 0;
    // Items that belong to no suit are ignored. The guild step runs even when no progress was
    // announced, because it makes its own ownership check; this is also what gives a refused
    // message another chance.
    if (TryGetSuitId(itemId, suitId)) {
        FireProgressIfNeed(EAchievementType::Suit, suitId);
        TrySendRareSuitMsgToGuild(suitId);
    }
}

void AchievementController::OnEndTask(int32_t roomId) {
    // One finished task does not advance the group by itself: the room counts only once all its
    // tasks are complete.
    FireProgressIfNeed(EAchievementType::Room, roomId);
}

} // namespace orvel::profile::achievement
