#pragma once
// The owner of the room scene: it loads a room by id (one at a time), swaps it behind the transition, brings
// its furniture into the state the finished tasks leave it in, plays a task's furniture changes with their
// sounds, picks the room's scene plot, replays the room's timeline for the review of built results and
// shows or hides the room. To the story's task manager it is the room seam (IStoryRooms): the current room,
// entering a task's room, and the furniture hook at a task's end.
//
//   RoomManager rooms({.catalog = &catalog, .rooms = [&] { return configs.Get<cfg::PBKxRooms>(); }, ...});
//   co_await rooms.EnterDefaultRoom();                        // the save's room, or 16 for a new save
//   co_await rooms.EnterRoom(17, true, false, false, true);   // behind the transition, saved
//   co_await rooms.UpdateFurnitureInTask(task);               // a task's changes, awaited
//   rooms.SetRoomVisible(false);                              // the level screen hides it
//
// Entering the loaded room's id does nothing. A room whose row is missing or whose asset does not load
// leaves no room and RoomId at 0, so a later EnterRoom tries again. The room is addressed "Room/" + its
// row's prefab through the catalog only. The tables are read once, on first use. Callers await one room
// operation before starting the next; a manager destroyed mid-swap lets the swap end without touching it.
// Main thread only.

#include "meta/story/tasks/StorySeams.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"

#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class TimelinePlayer;
}

namespace orvel::meta::rooms {

namespace cfg = ::Orvel::Match3::Config;

class Room;
class RoomFurniture;

// The screens a room swap uses. Defaults: no transition, no task map, no title.
class IRoomScreens {
public:
    virtual ~IRoomScreens() = default;
    // Ends when the transition covers the screen.
    virtual platform::Task<void> OpenTransition() { return platform::Task<void>::CompletedTask(); }
    // Ends when the transition's closing has ended.
    virtual platform::Task<void> CloseTransition() { return platform::Task<void>::CompletedTask(); }
    virtual void CloseTaskMap() {}
    // The room title ("UI_plot_04"), not awaited.
    virtual void ShowRoomTitle(const cfg::PBKxRoom& room) {}
};

struct RoomManagerServices {
    // Null: no room loads (each entry logs).
    platform::assets::AssetCatalog* catalog = nullptr;
    // The config tables; empty or null: no rows.
    std::function<const cfg::PBKxRooms*()> rooms{};
    std::function<const cfg::PBKxFurnitures*()> furnitures{};
    std::function<const cfg::PBKxTasks*()> tasks{};
    std::function<const cfg::PBKxPlots*()> plots{};
    // The task is complete (false while it runs); empty: no task is.
    std::function<bool(int32_t taskId)> taskDone{};
    // The save: the room the player is in, storing it (a local save), the task done last.
    std::function<int32_t()> savedRoom{};
    std::function<void(int32_t roomId)> saveRoom{};
    std::function<int32_t()> lastTaskId{};
    // Places a scene plot under the room's plot root and runs its end; empty: none is shown.
    std::function<void(const cfg::PBKxPlot& plot)> playScenePlot{};
    // A task's destroyAnima; empty: nothing.
    std::function<void(std::string_view name)> destroyScenePlot{};
    // A sound event; empty: shell::SoundSystem.
    std::function<void(std::string_view event)> postSound{};
    // Null: the defaults of IRoomScreens.
    IRoomScreens* screens = nullptr;
};

class RoomManager final : public story::tasks::IStoryRooms {
public:
    static constexpr int32_t kDefaultRoomId = 16;

    explicit RoomManager(RoomManagerServices services);
    ~RoomManager() override;
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    // --- the loaded room ---
    // Id of the loaded (or loading) room; 0 before the first load and after a failed one.
    int32_t RoomId() const { return m_RoomId; }
    // Null while no room is loaded or a load is under way.
    meta::rooms::Room* GetRoom() const;
    // The room load's progress (0 to 1); 0 without a load.
    float PercnetComplete() const;
    // The loaded room belongs to the limited room event; cleared by every swap.
    bool IsLimitedRoom = false;

    // --- entering ---
    // The tables are read (once).
    void LazyInit();
    // The save's room (16 when it holds 0), no transition, characters shown, saved.
    platform::Task<void> EnterDefaultRoom();
    platform::Task<void> EnterRoom(int32_t roomId, bool needLoading, bool showCharacter, bool isFirstEnter,
                                   bool saveRoom);
    // The furniture as the save implies it, the room's scene plot, the characters shown or hidden. Nothing
    // while no room is loaded.
    void InitRoomState(bool showCharacter);

    // --- furniture ---
    // Null (logged) for an id missing from the table or while no room is loaded; null (silent) when the
    // room has no piece of that path.
    RoomFurniture* GetFurniture(int32_t id) const;
    // A task's changes inside its flow: deletions and additions at once; ends when the slowest has. The
    // delete sound is posted whenever the task names one; the add sound when any piece changes.
    platform::Task<void> UpdateFurnitureInTask(const cfg::PBKxTask& taskData);
    // The task-end hook: the same changes, not awaited; the delete sound only when a piece was deleted.
    void UpdateRoom(const cfg::PBKxTask& taskData);

    // --- showing ---
    void SetRoomVisible(bool visible);
    // The room camera back at its start (the task and chapter flows).
    void ResetRoomCamera() override;
    void PlayRoomAnimation(std::string_view /*animation*/) {}

    // --- review ---
    // The room of the task as authored (every piece in its asset state, no characters, no scene plot), its
    // timeline started; the timeline's duration in seconds (0 without one). The save's room is unchanged.
    platform::Task<float> ReviewRoomState(int32_t firstTask, bool needLoading);
    // The loaded room's timeline, ended after its duration.
    platform::Task<void> ReviewInTask() override;

    // --- the story's room seam ---
    int32_t CurrentRoom() const override { return m_RoomId; }
    // A task's room: behind the transition, characters hidden, saved.
    platform::Task<void> EnterRoom(int32_t roomId) override { return EnterRoom(roomId, true, false, false, true); }
    // A plot step's room change: under the plot's own cover, characters shown, saved.
    platform::Task<void> EnterPlotRoom(int32_t roomId) override { return EnterRoom(roomId, false, true, false, true); }
    void OnFurnitureUpdate(const cfg::PBKxTask& task) override { UpdateRoom(task); }
    void DestroyScenePlot(std::string_view name) override;

private:
    const cfg::PBKxRoom* FindRoom(int32_t roomId) const;
    const cfg::PBKxTask* FindTask(int32_t taskId) const;
    // Covers the screen when asked (the task map closes, the characters go at once); true when covered.
    platform::Task<bool> Cover(bool needLoading);
    // Releases the loaded room; RoomId becomes `roomId`.
    void ReleaseRoom(int32_t roomId);
    // Loads the room's asset; the room component, or null (RoomId back to 0) when there is none.
    platform::Task<meta::rooms::Room*> LoadRoom(int32_t roomId);
    void InitRoomScenePlot(int32_t roomId);
    std::optional<cfg::PBKxPlot> ChooseScenePlot(int32_t roomId) const;
    void PostSound(const std::string& event) const;
    // Starts `change` of every piece of `ids` the room has, appending its task to `started`.
    void StartEach(const google::protobuf::RepeatedField<int32_t>& ids, platform::Task<void> (RoomFurniture::*change)(),
                   std::vector<platform::Task<void>>& started) const;
    IRoomScreens& Screens() const;
    platform::ui::TimelinePlayer* Timeline() const;

    RoomManagerServices m_services;
    std::optional<std::map<int32_t, cfg::PBKxRoom>> m_RoomDicts;
    std::map<int32_t, cfg::PBKxFurniture> m_FurnitureDicts;
    platform::assets::InstantiateHandle m_RoomHandle;
    platform::ObjectRef<meta::rooms::Room> m_Room;
    int32_t m_RoomId = 0;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::rooms
