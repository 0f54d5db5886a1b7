/*
 * Keeps one room asset at a time and drives it: entering, furniture changes from tasks, visibility
 * and timeline review. EnterRoom and ReviewRoomState share the path through Cover, ReleaseRoom and
 * LoadRoom, but only EnterRoom goes on to InitRoomState for furniture, scene plot and characters.
 * m_RoomId, m_RoomHandle and m_Room describe the current room; m_RoomId is set before loading and
 * goes back to 0 when loading fails. The manager may be destroyed during a wait, so coroutines
 * that use its members afterwards first check a weak watch on m_lifetime.
 */
#include "meta/rooms/RoomManager.h"

#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "schema/config/RoomTables.h"
#include "shell/sound/SoundSystem.h"

#include <exception>
#include <string>
#include <vector>

namespace orvel::meta::rooms {

namespace log = platform::log;

namespace {

// Stands in when no screens are supplied, so callers can use Screens() without a null check.
IRoomScreens& NoScreens() {
    static IRoomScreens none;
    return none;
}

// Calling an empty std::function throws, so a table with no getter is reported as null, just like
// a getter that returns null.
template <class T> const T* Table(const std::function<const T*()>& get) {
    return get ? get() : nullptr;
}

} // namespace

RoomManager::RoomManager(RoomManagerServices services) : m_services(std::move(services)) {}

RoomManager::~RoomManager() {
    // The watches must expire before the members go: a coroutine resumed later then returns
    // instead of touching a destroyed manager.
    m_lifetime.Reset();
    RoomServices::ReleaseInstance(m_services.catalog, m_RoomHandle);
}

// ===== the loaded room =====

Room* RoomManager::GetRoom() const {
    return m_Room.Get();
}

float RoomManager::PercnetComplete() const {
    return m_RoomHandle.IsValid() ? m_RoomHandle.PercentComplete() : 0.0f;
}

IRoomScreens& RoomManager::Screens() const {
    return m_services.screens != nullptr ? *m_services.screens : NoScreens();
}

void RoomManager::PostSound(const std::string& event) const {
    if (event.empty()) {
        return;
    }
    if (m_services.postSound) {
        m_services.postSound(event);
    } else {
        shell::SoundSystem::Post(event);
    }
}

// ===== entering =====

void RoomManager::LazyInit() {
    // The optional doubles as the "already read" mark. It is set before the tables are asked for,
    // so a table that is absent on the first call stays empty and is not asked for again.
    if (m_RoomDicts) {
        return;
    }
    m_RoomDicts.emplace();
    if (const cfg::PBKxRooms* rooms = Table(m_services.rooms)) {
        m_RoomDicts->insert(rooms->rooms().begin(), rooms->rooms().end());
    }
    if (const cfg::PBKxFurnitures* furnitures = Table(m_services.furnitures)) {
        m_FurnitureDicts.insert(furnitures->furnitures().begin(), furnitures->furnitures().end());
    }
}

const cfg::PBKxRoom* RoomManager::FindRoom(int32_t roomId) const {
    if (!m_RoomDicts) {
        return nullptr;
    }
    const auto it = m_RoomDicts->find(roomId);
    return it != m_RoomDicts->end() ? &it->second : nullptr;
}

// A linear scan that returns a pointer into the services' table, not a copy.
const cfg::PBKxTask* RoomManager::FindTask(int32_t taskId) const {
    if (const cfg::PBKxTasks* tasks = Table(m_services.tasks)) {
        for (const cfg::PBKxTask& task : tasks->tasks()) {
            if (task.id() == taskId) {
                return &task;
            }
        }
    }
    return nullptr;
}

platform::Task<void> RoomManager::EnterDefaultRoom() {
    const int32_t saved = m_services.savedRoom ? m_services.savedRoom() : 0;
    // The flags in order: no transition, characters shown, no title, room id saved.
    return EnterRoom(schema::config::RoomToEnter(saved), false, true, false, true);
}

// The result tells the caller whether it has a transition to close. The task map is closed and the
// characters are cleared only after the transition has opened.
platform::Task<bool> RoomManager::Cover(bool needLoading) {
    if (!needLoading) {
        co_return false;
    }
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    co_await Screens().OpenTransition();
    if (alive.expired()) {
        // Neither caller acts on this value, as both check their own watch first.
        co_return true;
    }
    Screens().CloseTaskMap();
    if (Room* room = m_Room.Get()) {
        room->ClearCharactersImmediately();
    }
    co_return true;
}

void RoomManager::ReleaseRoom(int32_t roomId) {
    // The old room goes before the new one is requested, so two rooms are not held together. With
    // the handle emptied, PercnetComplete gives 0 and SetRoomVisible does nothing until the next
    // load starts.
    RoomServices::ReleaseInstance(m_services.catalog, m_RoomHandle);
    m_RoomHandle = {};
    LazyInit();
    m_RoomId = roomId;
    m_Room = nullptr;
}

platform::Task<Room*> RoomManager::LoadRoom(int32_t roomId) {
    const cfg::PBKxRoom* row = FindRoom(roomId);
    if (row == nullptr) {
        log::Error("Error RoomId: {}", roomId);
        m_RoomId = 0;
        co_return nullptr;
    }
    if (m_services.catalog == nullptr) {
        log::Error("[Room] no asset catalog: room {} is not loaded", roomId);
        m_RoomId = 0;
        co_return nullptr;
    }
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    platform::assets::InstantiateHandle handle =
        m_services.catalog->InstantiateAsync(std::string(RoomFurniture::kAssetFolder) + row->prefab());
    // Stored before the wait so that PercnetComplete can follow the load and the destructor can
    // release a room that is still loading.
    m_RoomHandle = handle;
    co_await handle;
    if (alive.expired()) {
        co_return nullptr;
    }
    platform::GameObject* object =
        handle.Status() == platform::assets::AsyncStatus::Succeeded ? handle.Result().Get() : nullptr;
    if (object == nullptr) {
        // Nothing stands: a later entry of the same id tries again.
        log::Error("[Room] room {} could not be loaded: {}", roomId, handle.Error());
        RoomServices::ReleaseInstance(m_services.catalog, handle);
        m_RoomHandle = {};
        // Without this, EnterRoom would take the room as current and return at once.
        m_RoomId = 0;
        co_return nullptr;
    }
    Room* room = object->GetComponent<Room>();
    if (room == nullptr) {
        room = object->AddComponent<Room>();
    }
    room->roomId = roomId;
    m_Room = room;
    co_return room;
}

platform::Task<void> RoomManager::EnterRoom(int32_t roomId, bool needLoading, bool showCharacter, bool isFirstEnter,
                                            bool saveRoom) {
    // Also true while that room is still loading, since ReleaseRoom has already set the id; a
    // repeated call does not start a second load.
    if (roomId == m_RoomId) {
        co_return;
    }
    IsLimitedRoom = false;
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    const bool covered = co_await Cover(needLoading);
    if (alive.expired()) {
        co_return;
    }
    ReleaseRoom(roomId);
    // Saved before loading, so the id is kept even if the load fails.
    if (saveRoom && m_services.saveRoom) {
        m_services.saveRoom(roomId);
    }
    if (co_await LoadRoom(roomId) != nullptr && !alive.expired()) {
        InitRoomState(showCharacter);
        if (isFirstEnter) {
            if (const cfg::PBKxRoom* row = FindRoom(roomId)) {
                Screens().ShowRoomTitle(*row);
            }
        }
    }
    // Also runs after a failed load, otherwise the transition would stay over the screen.
    if (covered && !alive.expired()) {
        co_await Screens().CloseTransition();
    }
}

void RoomManager::InitRoomState(bool showCharacter) {
    Room* room = m_Room.Get();
    if (room == nullptr) {
        return;
    }
    if (const cfg::PBKxTasks* tasks = Table(m_services.tasks)) {
        const auto done = [this](int32_t taskId) { return m_services.taskDone && m_services.taskDone(taskId); };
        // The fold leaves one shown or hidden result per furniture id, so InitAddState alone can
        // set both outcomes. Without a taskDone callback every task counts as not done.
        for (const auto& [furnitureId, shown] : schema::config::FoldFurniture(*tasks, m_RoomId, done)) {
            if (RoomFurniture* piece = GetFurniture(furnitureId)) {
                piece->InitAddState(shown);
            }
        }
    }
    InitRoomScenePlot(m_RoomId);
    room->ShowCharacter(showCharacter);
}

// Picks the scene plot the room should stand with, by one of two rules depending on whether the
// last task belongs to this room. Returns a copy, so the caller holds no pointer into the plot
// table.
std::optional<cfg::PBKxPlot> RoomManager::ChooseScenePlot(int32_t roomId) const {
    const cfg::PBKxTasks* tasks = Table(m_services.tasks);
    const int32_t lastTaskId = m_services.lastTaskId ? m_services.lastTaskId() : 0;
    if (tasks == nullptr || lastTaskId < 1) {
        return std::nullopt;
    }
    std::vector<const cfg::PBKxTask*> roomTask;
    for (const cfg::PBKxTask& task : tasks->tasks()) {
        if (task.room() == roomId) {
            roomTask.push_back(&task);
        }
    }
    const cfg::PBKxPlots* plots = Table(m_services.plots);
    if (roomTask.empty() || plots == nullptr) {
        return std::nullopt;
    }
    const cfg::PBKxPlot* chosen = nullptr;
    const cfg::PBKxTask* last = FindTask(lastTaskId);
    if (last != nullptr && last->room() == roomId) {
        // Up to the last task: the latest scene plot wins, unless a task up to it removes that plot.
        for (const cfg::PBKxTask* task : roomTask) {
            // Example with tasks 1, 2 and 3, the last being 3: task 1 brings plot A and task 2
            // brings B, so B is chosen. If task 3 removes A, B stays, as only the current choice
            // is compared; if it removes B, nothing is chosen and A does not come back.
            if (task->dialogue_id() >= 1) {
                for (const cfg::PBKxPlot& plot : plots->plots()) {
                    if (plot.id() == task->dialogue_id() && !plot.sceneplot().empty()) {
                        chosen = &plot;
                    }
                }
            }
            if (chosen != nullptr && task->destroyanima() == chosen->sceneplot()) {
                chosen = nullptr;
            }
            // Checked after the task's own plot and removal, so the last task still counts. "Up
            // to" means table order, not the order of ids.
            if (task->id() == lastTaskId) {
                break;
            }
        }
    } else {
        // Any other room: the earliest task whose dialogue has a scene plot decides.
        for (auto it = roomTask.rbegin(); it != roomTask.rend(); ++it) {
            for (const cfg::PBKxPlot& plot : plots->plots()) {
                if (plot.id() == (*it)->dialogue_id() && !plot.sceneplot().empty()) {
                    chosen = &plot;
                    // Leaves only the plot loop; the walk goes on towards the first task and
                    // overwrites the choice. With plots on tasks 4 and 6, 6 is chosen first and
                    // then replaced by 4. Removals are not looked at here.
                    break;
                }
            }
        }
    }
    return chosen != nullptr ? std::optional<cfg::PBKxPlot>(*chosen) : std::nullopt;
}

void RoomManager::InitRoomScenePlot(int32_t roomId) {
    // A fault here only costs the room its scene plot.
    try {
        if (std::optional<cfg::PBKxPlot> chosen = ChooseScenePlot(roomId); chosen && m_services.playScenePlot) {
            m_services.playScenePlot(*chosen);
        }
    } catch (const std::exception&) {
    }
}

// ===== furniture =====

RoomFurniture* RoomManager::GetFurniture(int32_t id) const {
    const Room* room = m_Room.Get();
    const auto it = m_FurnitureDicts.find(id);
    // No loaded room and an unknown id give the same message. A path the room itself does not know
    // is not logged here.
    if (room == nullptr || it == m_FurnitureDicts.end()) {
        log::Error("[Room Furniture can`t be found]: {}", id);
        return nullptr;
    }
    return room->GetFurniture(it->second.path());
}

// Calls the given change on each piece that is found and collects the tasks; ids without a piece
// are skipped, so the list can end up shorter than ids, or empty.
void RoomManager::StartEach(const google::protobuf::RepeatedField<int32_t>& ids,
                            platform::Task<void> (RoomFurniture::*change)(),
                            std::vector<platform::Task<void>>& started) const {
    for (int32_t id : ids) {
        if (RoomFurniture* piece = GetFurniture(id)) {
            started.push_back((piece->*change)());
        }
    }
}

// The delete sound is posted even when nothing was removed, and the add sound when any change
// started, be it a removal or an addition; UpdateRoom ties each sound to its own list. The
// returned task can end before a removed piece is hidden, because RunDeleteTask only starts
// DeleteProcess.
platform::Task<void> RoomManager::UpdateFurnitureInTask(const cfg::PBKxTask& taskData) {
    std::vector<platform::Task<void>> tasks;
    StartEach(taskData.delete_(), &RoomFurniture::RunDeleteTask, tasks);
    PostSound(taskData.delete_sound());
    StartEach(taskData.furniture(), &RoomFurniture::RunAddTask, tasks);
    if (tasks.empty()) {
        return platform::Task<void>::CompletedTask();
    }
    PostSound(taskData.add_sound());
    return platform::WhenAll(std::move(tasks));
}

void RoomManager::UpdateRoom(const cfg::PBKxTask& taskData) {
    log::Info("删除家具");
    // The changes run on by themselves: nothing waits for them.
    std::vector<platform::Task<void>> deleted;
    StartEach(taskData.delete_(), &RoomFurniture::RunDeleteTask, deleted);
    if (!deleted.empty()) {
        PostSound(taskData.delete_sound());
    }
    std::vector<platform::Task<void>> added;
    StartEach(taskData.furniture(), &RoomFurniture::RunAddTask, added);
    if (!added.empty()) {
        PostSound(taskData.add_sound());
    }
}

// ===== showing =====

void RoomManager::SetRoomVisible(bool visible) {
    // The result is read only after a successful load. A call made while the room is loading is
    // dropped, not remembered for later.
    if (!m_RoomHandle.IsValid() || !m_RoomHandle.IsDone() ||
        m_RoomHandle.Status() != platform::assets::AsyncStatus::Succeeded) {
        return;
    }
    if (platform::GameObject* object = m_RoomHandle.Result().Get()) {
        object->SetActive(visible);
    }
}

void RoomManager::ResetRoomCamera() {
    if (Room* room = m_Room.Get()) {
        room->ResetRoomCamera();
    }
}

void RoomManager::DestroyScenePlot(std::string_view name) {
    if (m_services.destroyScenePlot) {
        m_services.destroyScenePlot(name);
    }
}

// ===== review =====

platform::ui::TimelinePlayer* RoomManager::Timeline() const {
    const Room* room = m_Room.Get();
    return room != nullptr ? room->GetGameObject()->GetComponentInChildren<platform::ui::TimelinePlayer>(true)
                           : nullptr;
}

// Returns the timeline's length in seconds without waiting for it, or 0 when there is none. If the
// task's room is already current, nothing is reloaded and the timeline starts at once. An unknown
// task counts as room 0.
platform::Task<float> RoomManager::ReviewRoomState(int32_t firstTask, bool needLoading) {
    const cfg::PBKxTask* task = FindTask(firstTask);
    const int32_t roomId = task != nullptr ? task->room() : 0;
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    if (roomId != m_RoomId) {
        const bool covered = co_await Cover(needLoading);
        if (alive.expired()) {
            co_return 0.0f;
        }
        ReleaseRoom(roomId);
        // As authored: no furniture state, no characters, no scene plot, no title.
        co_await LoadRoom(roomId);
        if (alive.expired()) {
            co_return 0.0f;
        }
        if (covered) {
            co_await Screens().CloseTransition();
            if (alive.expired()) {
                co_return 0.0f;
            }
        }
    }
    platform::ui::TimelinePlayer* timeline = Timeline();
    if (timeline == nullptr) {
        co_return 0.0f;
    }
    timeline->GetGameObject()->SetActive(true);
    timeline->Play();
    co_return static_cast<float>(timeline->GetDuration());
}

platform::Task<void> RoomManager::ReviewInTask() {
    platform::ui::TimelinePlayer* timeline = Timeline();
    if (timeline == nullptr) {
        co_return;
    }
    timeline->Play();
    // The cast cuts off part milliseconds: 1.2345 s waits 1234 ms. No lifetime watch is needed, as
    // nothing of the manager is used after the wait.
    co_await platform::Delay(static_cast<int64_t>(timeline->GetDuration() * 1000.0));
}

} // namespace orvel::meta::rooms
