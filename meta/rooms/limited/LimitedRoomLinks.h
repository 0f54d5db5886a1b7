#pragma once
// The limited room's links to its neighbours in the running program: the story's task manager and the room
// manager as the controller reaches them, the main screen's limited-room entry, and the level screens'
// return to the limited room.
//
//   LimitedRoomStory story({.tasks = [&] { return composition.Tasks(); }, .rooms = [&] { return roomManager; }});
//   LimitedRoom::Install(factories, configs, [&] { return &story; });
//   LimitedRoomFeature entry([&] { return LimitedRoom::Of(player); });      // MainScreenFeatures.limitedRoom
//   LimitedRoomLevelLink levels(mainScreenLink, {.room = ..., .rooms = ...}); // LevelServices::SetMeta
//
// Each getter may return null (not made yet, or gone): the link then answers as a room that does not run.
// Main thread only.

#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/rooms/limited/LimitedRoom.h"
#include "platform/core/Subscription.h"
#include "ui/level/seams/LevelServices.h"

#include <functional>

namespace orvel::meta::story::tasks {
class TaskManager;
}

namespace orvel::meta::rooms {
class RoomManager;
}

namespace orvel::meta::rooms::limited {

struct LimitedRoomStoryOptions {
    std::function<story::tasks::TaskManager*()> tasks{};
    std::function<RoomManager*()> rooms{};
};

class LimitedRoomStory final : public ILimitedRoomStory {
public:
    explicit LimitedRoomStory(LimitedRoomStoryOptions options) : m_options(std::move(options)) {}

    bool IsTaskComplete(int32_t taskId) const override;
    const cfg::PBKxTask* GetTaskData(int32_t taskId) const override;
    player::Event<const cfg::PBKxTask&>* OnEndTask() override;
    void PlayLimitRoom(std::vector<int32_t> taskIds, int32_t tokenId) override;
    platform::Task<bool> EnterLimitedRoom(int32_t roomId) override;
    void SetIsLimitedRoom() override;
    bool IsLimitRoomPlaying() const override;

private:
    static platform::Task<bool> Enter(RoomManager* rooms, int32_t roomId);

    LimitedRoomStoryOptions m_options;
};

// The main screen's entry: shown while the room is activated, its press plays the room.
class LimitedRoomFeature final : public main_screen::ILimitedRoomFeature, public main_screen::IMainScreenEntryProvider {
public:
    explicit LimitedRoomFeature(std::function<LimitedRoom*()> room);
    ~LimitedRoomFeature() override;
    LimitedRoomFeature(const LimitedRoomFeature&) = delete;
    LimitedRoomFeature& operator=(const LimitedRoomFeature&) = delete;

    bool IsShown() const override;
    int32_t TokenId() override;
    void Open() override;

private:
    std::function<LimitedRoom*()> m_room;
    platform::Subscription m_listener;
    main_screen::MainScreenEntryProviders::Registration m_registration;
};

struct LimitedRoomLevelOptions {
    std::function<LimitedRoom*()> room{};
    std::function<RoomManager*()> rooms{};
};

// The level screens' meta seam: every call goes to `inner`, except the limited room's return, which is the
// room manager's mark and the controller's Play.
class LimitedRoomLevelLink final : public ui::level::ILevelMeta {
public:
    LimitedRoomLevelLink(ui::level::ILevelMeta& inner, LimitedRoomLevelOptions options)
        : m_inner(inner), m_options(std::move(options)) {}

    bool IsLimitedRoom() const override;
    void PlayLimitedRoom() override;

    void SetMatch3Mode() override { m_inner.SetMatch3Mode(); }
    void DisplayMetaScene() override { m_inner.DisplayMetaScene(); }
    void SetupCamera() override { m_inner.SetupCamera(); }
    void SetRoomVisible(bool visible) override { m_inner.SetRoomVisible(visible); }
    void SetLaunchCameraEnabled(bool enabled) override { m_inner.SetLaunchCameraEnabled(enabled); }
    void OnEnterMatch3() override { m_inner.OnEnterMatch3(); }
    void OnExitMatch3() override { m_inner.OnExitMatch3(); }
    void OnUploadReplay(std::string_view name, std::string_view json) override { m_inner.OnUploadReplay(name, json); }
    void OpenPersonalSkills() override { m_inner.OpenPersonalSkills(); }
    void SetDiamondButtonEnabled(bool enabled) override { m_inner.SetDiamondButtonEnabled(enabled); }

private:
    ui::level::ILevelMeta& m_inner;
    LimitedRoomLevelOptions m_options;
};

} // namespace orvel::meta::rooms::limited
