/*
 * Answers the controller, the main screen and the level screens by forwarding to the task manager,
 * the room manager or the controller. Calls ask their getter again rather than cache a pointer,
 * and a missing manager gives a neutral answer such as false, null or zero, or does nothing.
 * Entering the room is the exception: it reports success without a manager, and otherwise goes
 * through a coroutine that checks where the player ended up.
 */
#include "meta/rooms/limited/LimitedRoomLinks.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/rooms/RoomManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"

namespace orvel::meta::rooms::limited {

// ===== the story and the rooms =====

bool LimitedRoomStory::IsTaskComplete(int32_t taskId) const {
    // The task manager also reports through this argument; that answer is not needed here.
    bool running = false;
    const story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
    return tasks != nullptr && tasks->IsTaskComplete(taskId, running);
}

const cfg::PBKxTask* LimitedRoomStory::GetTaskData(int32_t taskId) const {
    const story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
    return tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
}

// The event belongs to the task manager, so the pointer is good only while that manager lives; a
// subscriber must handle null.
player::Event<const cfg::PBKxTask&>* LimitedRoomStory::OnEndTask() {
    story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
    return tasks != nullptr ? &tasks->OnEndTask : nullptr;
}

void LimitedRoomStory::PlayLimitRoom(std::vector<int32_t> taskIds, int32_t tokenId) {
    if (story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr) {
        tasks->PlayLimitRoom(std::move(taskIds), tokenId);
    }
}

platform::Task<bool> LimitedRoomStory::EnterLimitedRoom(int32_t roomId) {
    RoomManager* rooms = m_options.rooms ? m_options.rooms() : nullptr;
    if (rooms == nullptr) {
        platform::log::Info("[LimitedRoom] no room manager: room {} is not entered", roomId);
        // True lets the caller go on as if the room had been entered.
        return platform::Task<bool>::FromResult(true);
    }
    return Enter(rooms, roomId);
}

// Static, with the manager passed in: the coroutine's frame holds no reference to this object, but
// the manager must live until the waits are over.
platform::Task<bool> LimitedRoomStory::Enter(RoomManager* rooms, int32_t roomId) {
    // Behind the transition, characters hidden, its title shown, the save's room kept.
    co_await rooms->EnterRoom(roomId, true, false, true, false);
    // A room that did not load leaves the manager without a room id, and without the player's room: that
    // one comes back.
    if (rooms->RoomId() == roomId) {
        co_return true;
    }
    // Awaited, so false reaches the caller only after the default room's entry has ended.
    co_await rooms->EnterDefaultRoom();
    co_return false;
}

void LimitedRoomStory::SetIsLimitedRoom() {
    if (RoomManager* rooms = m_options.rooms ? m_options.rooms() : nullptr) {
        rooms->IsLimitedRoom = true;
    }
}

bool LimitedRoomStory::IsLimitRoomPlaying() const {
    const story::tasks::TaskManager* tasks = m_options.tasks ? m_options.tasks() : nullptr;
    return tasks != nullptr && tasks->IsLimitRoomPlaying();
}

// ===== the main screen's entry =====

LimitedRoomFeature::LimitedRoomFeature(std::function<LimitedRoom*()> room)
    : m_room(std::move(room)),
      m_registration(main_screen::MainScreenEntryProviders::Register(main_screen::main_entries::kLimitedRoom, *this)) {
    // LimitedRoom's event is static and not tied to one controller, so a single subscription
    // serves whichever room the getter returns later.
    m_listener =
        LimitedRoom::OnActivityUpdate.Subscribe([this](bool activated) { OnActivityUpdate.Invoke(activated); });
}

LimitedRoomFeature::~LimitedRoomFeature() {
    // Stops the relay before the members are destroyed, as its lambda invokes an event of this
    // object.
    m_listener.Reset();
}

bool LimitedRoomFeature::IsShown() const {
    const LimitedRoom* room = m_room ? m_room() : nullptr;
    return room != nullptr && room->IsActivated();
}

int32_t LimitedRoomFeature::TokenId() {
    const LimitedRoom* room = m_room ? m_room() : nullptr;
    return room != nullptr ? room->TokenId() : 0;
}

void LimitedRoomFeature::Open() {
    LimitedRoom* room = m_room ? m_room() : nullptr;
    if (room == nullptr) {
        return;
    }
    // A second tap while the room comes up would restart its flow and stop the one on its way.
    if (room->IsPlaying()) {
        platform::log::Info("[LimitedRoom] the room is playing already: the entry's press is ignored");
        return;
    }
    room->Play();
}

// ===== the level screens' return =====

bool LimitedRoomLevelLink::IsLimitedRoom() const {
    // The mark is the one SetIsLimitedRoom sets on the room manager.
    const RoomManager* rooms = m_options.rooms ? m_options.rooms() : nullptr;
    return rooms != nullptr && rooms->IsLimitedRoom;
}

void LimitedRoomLevelLink::PlayLimitedRoom() {
    if (LimitedRoom* room = m_options.room ? m_options.room() : nullptr) {
        room->Play();
    }
}

} // namespace orvel::meta::rooms::limited
