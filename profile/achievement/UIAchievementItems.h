#pragma once
// The content items of a collection group. A suit item shows the suit on a figure borrowed from the shared
// make-up tool pool (only while the item is on screen, with a margin of its own width to either side: the
// pool lends 10 figures in the whole game), its name, rarity frame and theme icons, and while the suit is
// not owned a where-to-get text and a button that leads there. A room item shows the room's picture; an
// unfinished room leads to the task map chapter that builds it, a finished one replays its build review.
//
//   suitItem->Init(3100, /*isCompleted=*/false, "UI_Achievement");
//   roomItem->Init(16, /*isCompleted=*/true, "room_16");     // the picture "Room/room_16"
//
// Suit item children: "SuitName", "ShopButton", "MakeUpToolRoot" (a canvas group), "RareLoader",
// "ThemeLoader", "GetText", and "Icon" (the suit's catalogue picture, under the figure). Room item children: "SceneLoader", "Button", "TaskButton", "GetText".
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace Orvel::Match3::Config {
class PBKxRoom;
class PBKxTasksChain;
class PBKxTaskGroup;
} // namespace Orvel::Match3::Config

namespace orvel::profile::achievement {

// The room pictures of the collections are sprites of the collections' own atlas.
inline constexpr std::string_view kRoomPictureFolder = "Achievement/";
// Shows a room picture on `scene`: a sprite loader there loads kRoomPictureFolder + res, a texture loader
// the texture "Room/" + res; an empty name loads nothing.
void LoadRoomPicture(platform::GameObject* scene, std::string_view res);

class UIAchievementSuitItemWidget : public ui::UIWidget {
public:
    static constexpr float kFadeSeconds = 0.4f;

    void Init(int32_t id, bool isCompleted, std::string_view uiName);
    void LoadMakeUpTool();
    void ReturnObjectToPool();
    bool IsVisible() const;
    void OnShopButtonClick();

    int32_t ItemId() const { return m_ItemId; }
    bool IsLoaded() const { return isLoaded; }
    platform::GameObject* Figure() const { return _makeUpTool.Get(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    int32_t m_ItemId = 0;
    bool m_IsCompleted = false;
    std::string _uiName;
    platform::ObjectRef<platform::GameObject> _makeUpTool;
    bool isLoaded = false;
    bool m_IsInit = false;
};

class UIAchievementRoomItemWidget : public ui::UIWidget {
public:
    void Init(int32_t roomId, bool isCompleted, std::string_view res);
    void OnButtonClick();
    // The first task of the room's first review chain; 0 without one.
    int32_t GetFirstReviewTaskId() const;

    int32_t RoomId() const { return m_RoomId; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    int32_t m_RoomId = 0;
    bool m_IsCompleted = false;
    const ::Orvel::Match3::Config::PBKxRoom* m_Room = nullptr;
    bool m_IsInit = false;
};

} // namespace orvel::profile::achievement
