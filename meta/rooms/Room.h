#pragma once
// The component of a loaded room: it indexes the room's furniture by object name, holds the anchors under
// which visitors, pets and scene plots stand, shows the visitors a finished task brings (hidden while a
// task runs, faded in and out as the main screen is on its own or covered), and forwards camera resets.
//
//   Room* room = object->GetComponent<Room>();     // added by the loader when the asset has none
//   room->roomId = 16;
//   room->ShowCharacter(true);
//   if (RoomFurniture* sofa = room->GetFurniture("Sofa")) co_await sofa->RunAddTask();
//
// Only furniture objects active in the asset are indexed; a second piece with a name already indexed logs
// "Same Name <name>" and cannot be addressed. Visitors load "Room/" + their row's prefab, synchronously,
// once per prefab; a group with no rows adds nobody. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"

#include "PBKxTask.pb.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animator;
}

namespace orvel::meta::rooms {

namespace cfg = ::Orvel::Match3::Config;

class RoomFurniture;
class RoomMove;

class Room : public platform::Component {
public:
    struct RoomCharacter {
        cfg::PBKxTaskCharacterDetail data;
        platform::assets::InstantiateHandle handler;
    };

    int32_t roomId = 0;
    // Run by the make-up play panels when they close; the room shows its scene plots again.
    platform::ui::UIEvent<> closeMetaAcion;

    // --- anchors ---
    platform::GameObject* CharacterRoot() const { return _characterRoot.Get(); }
    platform::GameObject* PetRoot() const { return petRoot.Get(); }
    platform::GameObject* PlotRoot() const { return plotRoot.Get(); }

    // --- furniture ---
    RoomFurniture* GetFurniture(std::string_view name) const;
    const std::vector<platform::ObjectRef<RoomFurniture>>& Furnitures() const { return m_Furnitures; }

    // --- visitors ---
    void ShowCharacter(bool show);
    void FadeCharacter(bool show);
    void RegisterCharacter(const cfg::PBKxTaskCharacterDetail& characterDetail);
    void ClearCharacters();
    void ClearCharactersImmediately();
    const std::map<std::string, RoomCharacter>& Characters() const { return _characterCache; }
    // The task manager's begin and end (subscribed by Init when the services name a task manager).
    void OnBeginTask(const cfg::PBKxTask& task);
    void OnEndTask(const cfg::PBKxTask* task);

    // --- camera ---
    void ResetRoomCamera();
    RoomMove* GetRoomMove() const;
    void OnFocus(std::string_view cam_anima);
    void ResetCamera() { OnFocus("default"); }
    void PlayAnimation(std::string_view /*animation*/) {}
    void ShowPet() {}

    void Init();

protected:
    void Awake() override { Init(); }
    void OnDestroy() override;

private:
    void ShowScenePlot(bool status);
    void ReOpenScenePlot() { ShowScenePlot(true); }
    platform::GameObject* MakeAnchor(const char* name);
    void Clear(bool immediately);

    std::map<std::string, RoomCharacter> _characterCache;
    platform::ObjectRef<RoomMove> _roomMove;
    platform::ObjectRef<platform::ui::Animator> animator;
    std::map<std::string, platform::ObjectRef<RoomFurniture>, std::less<>> m_FurnitureDicts;
    std::vector<platform::ObjectRef<RoomFurniture>> m_Furnitures;
    platform::ObjectRef<platform::GameObject> _characterRoot;
    platform::ObjectRef<platform::GameObject> petRoot;
    platform::ObjectRef<platform::GameObject> plotRoot;
    bool _inited = false;
    platform::Subscription _stateListener;
    platform::Subscription _closeListener;
    platform::Subscription _beginListener;
    platform::Subscription _endListener;
};

} // namespace orvel::meta::rooms
