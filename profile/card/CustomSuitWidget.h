#pragma once
// One slot of the player card's custom suit row: a saved outfit the player composed in the glam room. On
// the own card a slot shows the outfit's picture and name (with the edit control), an empty slot, or a lock
// with the level that opens it; a tap on an open slot edits that outfit in the glam room, once. On another
// player's card the slot shows that player's outfit (their current look when the slot is empty), read-only.
//
//   // prefab: {"type": "CustomSuitWidget", "suitView": {"ref": ...}, "emptyView": ..., "lockView": ..., ...}
//   widget->SetPlayerData(0, save.customizesuits_size() > 0 ? &save.customizesuits(0) : nullptr);
//   widget->SetOtherUserData(1, card);
//
// Slot names count from 0 ("Outfit 0"). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"

#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
class Transform;
} // namespace orvel::platform
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class RawImage;
class Text;
} // namespace orvel::platform::ui

namespace orvel::profile::card {

class CustomSuitWidget : public platform::Component {
public:
    static constexpr std::string_view kClassName = "CustomSuitWidget";

    static void RegisterType();

    void SetPlayerData(int32_t index, const ::Orvel::Match3::Config::PBPlayerCustomizeSuit* data);
    void SetOtherUserData(int32_t index, const ::pb::SimpleUser& user);
    void SetLockView(bool shown);
    void SetSuitView(bool shown);
    void SetEmptyView(bool shown);
    // The own saved outfit of the slot, or the given items under the player's id and the slot.
    void RefreshAvatar();
    void RefreshAvatar(std::span<const int32_t> items);
    void OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture);
    // Bound in the asset: opens the glam room on this outfit (own card, open slot, once).
    void OnClick();

    int32_t Index() const { return _index; }
    bool IsInteractable() const { return _isInteractable; }

    // --- authored in the asset ---
    platform::ObjectRef<platform::GameObject> editBtn;
    platform::ObjectRef<platform::GameObject> unlockBtn;
    platform::ObjectRef<platform::GameObject> nameWidget;
    platform::ObjectRef<platform::GameObject> selfNameRoot;
    platform::ObjectRef<platform::GameObject> otherNameRoot;
    platform::ObjectRef<platform::ui::Text> nameText;
    platform::ObjectRef<platform::ui::RawImage> avatar;
    platform::ObjectRef<platform::GameObject> suitView;
    platform::ObjectRef<platform::GameObject> emptyView;
    platform::ObjectRef<platform::GameObject> lockView;
    platform::ObjectRef<platform::ui::Text> lockLv;

protected:
    // The slot's own button taps OnClick.
    void Awake() override;

private:
    // The slot's unlock level; none without a row for it.
    std::optional<int32_t> UnlockLevel() const;
    void SetName(std::string_view key, std::string_view given);
    void MoveName(platform::GameObject* root);
    void HideAll();

    int32_t _index = 0;
    bool _isInteractable = true;
    bool m_IsOwn = false;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::profile::card
