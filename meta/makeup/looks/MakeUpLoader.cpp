/*
 * Drives one layer through its pictures, its bare look and its colour profile. MakeUp stores a
 * copy of the event, hides the slots it does not use and starts the loads; the slots in use and
 * the layer itself are shown only when the main picture reports back through OnCompleted. UnMakeUp
 * hides but keeps the event, while Clear also unloads the pictures and forgets it. m_hidden is
 * what tells a late completion that the layer was hidden meanwhile.
 */
#include "meta/makeup/looks/MakeUpLoader.h"

#include "meta/makeup/looks/AvatarCustomization.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::meta::makeup::looks {

namespace {

// A prefab reference may name an object or a component on it, so both are tried. An empty
// reference gives null, since dynamic_cast passes null through.
platform::GameObject* ObjectOf(const platform::ObjectRef<platform::Object>& ref) {
    platform::Object* object = ref.Get();
    if (auto* game = dynamic_cast<platform::GameObject*>(object)) {
        return game;
    }
    auto* component = dynamic_cast<platform::Component*>(object);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

} // namespace

std::string MakeUpLoader::PictureAddress(std::string_view name) {
    return std::string(kPictureFolder) + std::string(name);
}

void MakeUpLoader::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeUpLoader>("MakeUpLoader")
        .Field("key", &MakeUpLoader::key)
        .Field("subKey", &MakeUpLoader::subKey)
        .Field("img", &MakeUpLoader::img)
        .Field("sp", &MakeUpLoader::sp)
        .ObjectRefs("layerObjs", &MakeUpLoader::layerObjs)
        .ObjectRefs("oldMakeUp", &MakeUpLoader::oldMakeUp);
}

const std::string& MakeUpLoader::makeUpKey() {
    // The key is built once and kept: changing key or subKey after the first read has no effect.
    if (!m_makeUpKey) {
        m_makeUpKey = subKey.empty() ? key : key + "_" + subKey;
    }
    return *m_makeUpKey;
}

AvatarCustomization* MakeUpLoader::Customization() const {
    return _avatarCustomization.Get();
}

ui::Texture2DLoader* MakeUpLoader::Slot(size_t index) const {
    return index < layerObjs.size() ? dynamic_cast<ui::Texture2DLoader*>(layerObjs[index].Get()) : nullptr;
}

void MakeUpLoader::ShowBareLook(bool shown) {
    for (const auto& ref : oldMakeUp) {
        if (platform::GameObject* object = ObjectOf(ref)) {
            object->SetActive(shown);
        }
    }
}

void MakeUpLoader::MakeUp(const cfg::PBKxMakeUpEvent& event, MakeUpTool* tool, bool wait) {
    makeuptool = tool;
    curMakeup = event;
    m_hidden = false;
    const auto& icons = curMakeup->targeticon();
    // With three slots and the pictures "a" and "", slots 1 and 2 are hidden here and slot 0 is
    // left for the load below. An event without slot pictures hides them all.
    for (size_t i = 0; i < layerObjs.size(); ++i) {
        if (i >= static_cast<size_t>(icons.size()) || icons[static_cast<int>(i)].empty()) {
            if (platform::GameObject* object = ObjectOf(layerObjs[i])) {
                object->SetActive(false);
            }
        }
    }
    if (ui::Texture2DLoader* main = sp.Get()) {
        // Listener and wait flag are set before Load, so a completion raised inside Load would
        // still reach OnCompleted, which finds curMakeup and m_hidden already up to date.
        main->OnEvent = this;
        main->m_WaitForCompletion = wait;
        // An empty picture name starts no load (and so no completion): the previous picture only goes.
        main->Load(curMakeup->eventicon().empty() ? std::string() : PictureAddress(curMakeup->eventicon()));
    }
    // Slots only start loading here; no listener is set on them, because their objects are shown
    // when the main picture completes.
    for (size_t i = 0; i < layerObjs.size() && i < static_cast<size_t>(icons.size()); ++i) {
        const std::string& icon = icons[static_cast<int>(i)];
        ui::Texture2DLoader* slot = Slot(i);
        if (icon.empty() || slot == nullptr) {
            continue;
        }
        slot->m_WaitForCompletion = wait;
        slot->Load(PictureAddress(icon));
    }
    // The layer's own profile goes first, then the tool may replace it with one shared between
    // skin and hands; the other order would undo the shared one.
    UpdateProfile(CurrentMakeUp());
    if (MakeUpTool* owner = makeuptool.Get()) {
        owner->UpdateOtherProfile(CurrentMakeUp(), this);
    }
}

void MakeUpLoader::OnCompleted(ui::Texture2DLoader::TexturePtr) {
    if (m_hidden) {
        // Hidden by UnMakeUp while the picture was on its way: the layer stays hidden.
        return;
    }
    platform::GameObject* self = GetGameObject();
    if (!self->IsActiveInHierarchy()) {
        self->SetActive(true);
    }
    // Without slot pictures the work ends here and the bare look is left as it is; it is hidden
    // only for an event that lists some.
    if (!curMakeup || curMakeup->targeticon().empty()) {
        return;
    }
    const auto& icons = curMakeup->targeticon();
    for (size_t i = 0; i < layerObjs.size() && i < static_cast<size_t>(icons.size()); ++i) {
        if (!icons[static_cast<int>(i)].empty()) {
            if (platform::GameObject* object = ObjectOf(layerObjs[i])) {
                object->SetActive(true);
            }
        }
    }
    ShowBareLook(false);
}

void MakeUpLoader::Clear() {
    if (GetGameObject() == nullptr || GetGameObject()->IsDestroyPending()) {
        return;
    }
    for (size_t i = 0; i < layerObjs.size(); ++i) {
        if (ui::Texture2DLoader* slot = Slot(i)) {
            slot->Unload();
        }
        if (platform::GameObject* object = ObjectOf(layerObjs[i])) {
            object->SetActive(false);
        }
    }
    ShowBareLook(true);
    if (ui::Texture2DLoader* main = sp.Get()) {
        main->Unload();
    }
    GetGameObject()->SetActive(false);
    // From here CurrentMakeUp is null, so UpdateProfile ignores this layer until the next MakeUp.
    curMakeup.reset();
    m_hidden = false;
    if (platform::ui::RawImage* image = img.Get()) {
        image->SetMaterial({});
    }
}

void MakeUpLoader::UnMakeUp() {
    m_hidden = true;
    GetGameObject()->SetActive(false);
    for (const auto& ref : layerObjs) {
        if (platform::GameObject* object = ObjectOf(ref)) {
            object->SetActive(false);
        }
    }
    ShowBareLook(true);
    if (AvatarCustomization* custom = _avatarCustomization.Get()) {
        custom->SetEnabled(false);
    }
}

void MakeUpLoader::UpdateProfile(const cfg::PBKxMakeUpEvent* event) {
    // A layer with no current event takes no profile, not even one offered by another layer.
    if (event == nullptr || !curMakeup) {
        return;
    }
    if (event->profile().empty()) {
        if (AvatarCustomization* custom = _avatarCustomization.Get()) {
            custom->SetEnabled(false);
        }
        return;
    }
    // The component is looked up or added on the first event with a profile, then reused through
    // the reference.
    AvatarCustomization* custom = _avatarCustomization.Get();
    if (custom == nullptr) {
        custom = GetComponent<AvatarCustomization>();
        if (custom == nullptr) {
            custom = GetGameObject()->AddComponent<AvatarCustomization>();
        }
        _avatarCustomization = custom;
    }
    custom->Profile = AvatarProfile::Load(event->profile());
    custom->Setup(img.Get());
    custom->UpdateRender();
    custom->SetEnabled(true);
}

void MakeUpLoader::OnDestroy() {
    // The picture loader keeps a pointer to this layer, so it is taken back here, but only if no
    // other listener has replaced it.
    if (ui::Texture2DLoader* main = sp.Get(); main != nullptr && main->OnEvent == this) {
        main->OnEvent = nullptr;
    }
}

} // namespace orvel::meta::makeup::looks
