/*
 * Keeps a room's furniture index and its visitors in step with the main screen and the story
 * tasks. Init builds the anchors and the index, then subscribes to the events that drive the rest.
 * A task's beginning hides everyone; its end clears the old visitors, draws new rows and registers
 * each one. The visitor cache, keyed by prefab, is what fading, clearing and the duplicate check
 * all work from. RegisterCharacter hands each visitor's handle to its CharacterRoomAction, which
 * releases it when the object is destroyed.
 */
#include "meta/rooms/Room.h"

#include "meta/main_screen/main/UIMainBase.h"
#include "meta/rooms/CharacterRoomAction.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomMove.h"
#include "meta/rooms/RoomServices.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/scene/Transform.h"
#include "schema/config/RoomTables.h"

namespace orvel::meta::rooms {
namespace {

// Must be no shorter than CharacterRoomAction::kFadeSeconds (1.0), or visitors would vanish before
// their fade out ends.
constexpr double kFadeOutSeconds = 1.0;

// Furniture of the object and its active descendants, in scene order.
void Collect(platform::GameObject& object, std::vector<RoomFurniture*>& out) {
    // Stops the walk for the whole subtree, so active furniture under an inactive parent is left
    // out too.
    if (!object.IsActiveSelf()) {
        return;
    }
    if (auto* piece = object.GetComponent<RoomFurniture>()) {
        out.push_back(piece);
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        Collect(*object.GetChild(i), out);
    }
}

} // namespace

platform::GameObject* Room::MakeAnchor(const char* name) {
    platform::GameObject* anchor = GetGameObject()->CreateChild(name);
    anchor->AddComponent<platform::ui::Transform>();
    return anchor;
}

// Runs its body once: Awake calls it, and ShowCharacter does so again in case it comes first. A
// second run would create a second set of anchors.
void Room::Init() {
    if (_inited) {
        return;
    }
    m_FurnitureDicts.clear();
    m_Furnitures.clear();
    _characterRoot = MakeAnchor("CharacterRoot");
    _stateListener = main_screen::UIMainBase::OnStateUpdate().Subscribe([this](bool show) { FadeCharacter(show); });
    animator = GetGameObject()->GetComponent<platform::ui::Animator>();
    petRoot = MakeAnchor("PetRoot");
    plotRoot = MakeAnchor("PlotRoot");
    std::vector<RoomFurniture*> pieces;
    Collect(*GetGameObject(), pieces);
    for (RoomFurniture* piece : pieces) {
        const std::string& name = piece->GetGameObject()->GetName();
        // The list takes every piece, the index only the first of a name: two "Sofa" objects give
        // two entries in Furnitures, and GetFurniture returns the first.
        m_Furnitures.emplace_back(piece);
        if (m_FurnitureDicts.contains(name)) {
            platform::log::Error("Same Name {}", name);
            continue;
        }
        m_FurnitureDicts.emplace(name, piece);
    }
    _closeListener = closeMetaAcion.Subscribe([this] { ReOpenScenePlot(); });
    _roomMove = GetGameObject()->GetComponent<RoomMove>();
    // Read only in this one run, so the services must name the task manager before the room is
    // initialised.
    if (story::tasks::TaskManager* tasks = RoomServices::Current().tasks) {
        _beginListener = tasks->OnBeginTask.Subscribe([this](const cfg::PBKxTask& task) { OnBeginTask(task); });
        _endListener = tasks->OnEndTask.Subscribe([this](const cfg::PBKxTask& task) { OnEndTask(&task); });
    }
    _inited = true;
}

void Room::OnDestroy() {
    if (!_inited) {
        return;
    }
    // The callbacks capture this, so they must be gone before the room is. Without Init there are
    // none.
    _stateListener.Reset();
    _closeListener.Reset();
    _beginListener.Reset();
    _endListener.Reset();
}

RoomFurniture* Room::GetFurniture(std::string_view name) const {
    const auto it = m_FurnitureDicts.find(name);
    return it != m_FurnitureDicts.end() ? it->second.Get() : nullptr;
}

// Switches the visitor and pet anchors at once, along with the scene plots. FadeCharacter(false)
// alone leaves the anchors active, so the visitors can be seen fading.
void Room::ShowCharacter(bool show) {
    Init();
    if (platform::GameObject* root = _characterRoot.Get()) {
        root->SetActive(show);
    }
    if (platform::GameObject* root = petRoot.Get()) {
        root->SetActive(show);
    }
    ShowScenePlot(show);
    FadeCharacter(show);
}

void Room::FadeCharacter(bool show) {
    // Only showing touches the anchors: they must be active again before the visitors under them
    // can fade in.
    if (show) {
        if (platform::GameObject* root = petRoot.Get()) {
            root->SetActive(true);
        }
        if (platform::GameObject* root = _characterRoot.Get()) {
            root->SetActive(true);
        }
    }
    for (auto& [prefab, character] : _characterCache) {
        platform::GameObject* object = character.handler.Result().Get();
        auto* action = object != nullptr ? object->GetComponent<CharacterRoomAction>() : nullptr;
        // A cached visitor whose object or component is gone is skipped; its entry stays in the
        // cache.
        if (action == nullptr) {
            continue;
        }
        object->SetActive(true);
        show ? action->Appear() : action->Disappear();
    }
}

void Room::OnBeginTask(const cfg::PBKxTask& /*task*/) {
    ShowCharacter(false);
}

void Room::OnEndTask(const cfg::PBKxTask* task) {
    if (task == nullptr) {
        return;
    }
    // Comes before the table check, so the old visitors leave even when there is no table. It also
    // empties the cache; otherwise a prefab drawn again would count as present and be skipped by
    // RegisterCharacter.
    ClearCharacters();
    const RoomServices& services = RoomServices::Current();
    const cfg::PBKxTaskCharacterDetails* table = services.characters ? services.characters() : nullptr;
    if (table == nullptr) {
        return;
    }
    // The anchors' active state is not changed here: after OnBeginTask has hidden them,
    // ShowCharacter(true) or FadeCharacter(true) brings them back.
    for (const cfg::PBKxTaskCharacterDetail* row :
         schema::config::DrawVisitors(*table, *task, RoomServices::Random())) {
        RegisterCharacter(*row);
    }
}

void Room::RegisterCharacter(const cfg::PBKxTaskCharacterDetail& characterDetail) {
    if (_characterCache.contains(characterDetail.prefab())) {
        return;
    }
    platform::assets::AssetCatalog* catalog = RoomServices::Current().catalog;
    if (catalog == nullptr) {
        platform::log::Warning("[Room] no asset catalog: visitor '{}' is not shown", characterDetail.prefab());
        return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(
        std::string(RoomFurniture::kAssetFolder) + characterDetail.prefab(), _characterRoot.Get());
    // Blocks until the load is done, because the result is read on the next line.
    handle.WaitForCompletion();
    platform::GameObject* object = handle.Result().Get();
    auto* action = object != nullptr ? object->GetComponent<CharacterRoomAction>() : nullptr;
    if (action == nullptr) {
        platform::log::Warning("[Room] visitor '{}' could not be shown", characterDetail.prefab());
        // No component has taken the handle over on this path, so it is released here. Nothing is
        // cached either, and a later call tries the prefab again.
        RoomServices::ReleaseInstance(handle);
        return;
    }
    action->Handler = handle;
    action->Dialogues({characterDetail.dialog().begin(), characterDetail.dialog().end()});
    action->Appear();
    // Stores a copy of the row, so the entry does not depend on the table staying loaded.
    _characterCache.emplace(characterDetail.prefab(), RoomCharacter{characterDetail, handle});
}

// Removes the visitors either at once or after a fade out. Before Init the anchor is null and the
// call does nothing.
void Room::Clear(bool immediately) {
    const platform::GameObject* root = _characterRoot.Get();
    if (root == nullptr || root->GetChildCount() == 0) {
        return;
    }
    for (auto& [prefab, character] : _characterCache) {
        platform::GameObject* object = character.handler.Result().Get();
        if (object == nullptr) {
            continue;
        }
        if (immediately) {
            // Hides the visitor right away, whenever the destruction itself takes effect.
            object->SetActive(false);
            platform::Destroy(object);
            continue;
        }
        object->SetActive(true);
        if (auto* action = object->GetComponent<CharacterRoomAction>()) {
            action->Disappear();
        }
        // The delay keeps the object alive while Disappear's tween runs; its OnDestroy then
        // releases the handle.
        platform::Destroy(object, kFadeOutSeconds);
    }
    // Emptied while the old objects may still be fading, so FadeCharacter can no longer bring them
    // back and the same prefab can be registered anew.
    _characterCache.clear();
}

void Room::ClearCharacters() {
    Clear(false);
}

void Room::ClearCharactersImmediately() {
    Clear(true);
}

RoomMove* Room::GetRoomMove() const {
    return _roomMove.Get();
}

void Room::ResetRoomCamera() {
    if (RoomMove* move = _roomMove.Get()) {
        move->ResetCameraPosition();
    }
}

// Passes the name on as an animator trigger; ResetCamera uses "default". A room without an
// Animator ignores it.
void Room::OnFocus(std::string_view cam_anima) {
    if (platform::ui::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->SetTrigger(cam_anima);
    }
}

void Room::ShowScenePlot(bool status) {
    // The registry comes from the services, not from the room, and without one the call does
    // nothing.
    if (const story::tasks::ScenePlotRegistry* plots = RoomServices::Current().scenePlots) {
        plots->ShowAll(status);
    }
}

} // namespace orvel::meta::rooms
