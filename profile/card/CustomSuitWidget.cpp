/*
 * Fills one outfit slot from the player's own save or from another user's card, and opens the glam
 * room on a tap. Both ways of filling hide the three views first, then show one of lock, outfit or
 * empty; an open slot also gets its name moved under the root for that kind of card and its edit
 * controls set. Pictures arrive through callbacks that end in OnTextureLoad. The lock text, the
 * numbered names and the picture requests read _index, so it must be set before them.
 */
#include "profile/card/CustomSuitWidget.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/avatar/AvatarDownloadManager.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxTask.pb.h"

#include <optional>
#include <string>

namespace orvel::profile::card {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::Match3Text;

void SetShown(const platform::ObjectRef<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

// Replaces the first {0} only: "Outfit {0}" with 2 becomes "Outfit 2". A text without the mark
// comes back unchanged.
std::string WithIndex(std::string text, int32_t index) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(index));
    }
    return text;
}

} // namespace

void CustomSuitWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<CustomSuitWidget>(std::string(kClassName))
        .Field("editBtn", &CustomSuitWidget::editBtn)
        .Field("unlockBtn", &CustomSuitWidget::unlockBtn)
        .Field("nameWidget", &CustomSuitWidget::nameWidget)
        .Field("selfNameRoot", &CustomSuitWidget::selfNameRoot)
        .Field("otherNameRoot", &CustomSuitWidget::otherNameRoot)
        .Field("nameText", &CustomSuitWidget::nameText)
        .Field("avatar", &CustomSuitWidget::avatar)
        .Field("suitView", &CustomSuitWidget::suitView)
        .Field("emptyView", &CustomSuitWidget::emptyView)
        .Field("lockView", &CustomSuitWidget::lockView)
        .Field("lockLv", &CustomSuitWidget::lockLv);
}

void CustomSuitWidget::Awake() {
    if (auto* button = GetGameObject()->GetComponent<platform::ui::Button>()) {
        button->OnClick().AddListener([this] { OnClick(); });
    }
}

// With three rows, index 2 gives the third row's level and index 3 gives none. The callers treat
// none differently: the lock text shows 0, and another player's slot counts as open.
std::optional<int32_t> CustomSuitWidget::UnlockLevel() const {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* unlock = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuitUnlock>() : nullptr;
    if (unlock == nullptr || _index < 0 || _index >= unlock->unlock_data_size()) {
        return std::nullopt;
    }
    return unlock->unlock_data(_index).level();
}

void CustomSuitWidget::SetLockView(bool shown) {
    SetShown(lockView, shown);
    if (shown) {
        if (platform::ui::Text* text = lockLv.Get()) {
            text->SetText(WithIndex(Match3Text("UI_UserCard_OtherPlayerUserCard"), UnlockLevel().value_or(0)));
        }
    }
}

void CustomSuitWidget::SetSuitView(bool shown) {
    SetShown(suitView, shown);
}

void CustomSuitWidget::SetEmptyView(bool shown) {
    SetShown(emptyView, shown);
}

void CustomSuitWidget::HideAll() {
    SetSuitView(false);
    SetEmptyView(false);
    SetLockView(false);
}

// A given name is shown exactly as it is, even if it contains {0}; only the text of the key has
// the slot's index put in.
void CustomSuitWidget::SetName(std::string_view key, std::string_view given) {
    if (platform::ui::Text* text = nameText.Get()) {
        text->SetText(!given.empty() ? std::string(given) : WithIndex(Match3Text(key), _index));
    }
}

void CustomSuitWidget::MoveName(platform::GameObject* root) {
    platform::GameObject* name = nameWidget.Get();
    // Both kinds of card share one name object, so a widget filled for the other kind has to move
    // it. It stays where it is when it already hangs there or a reference is missing.
    if (name != nullptr && root != nullptr && name->GetParent() != root) {
        name->SetParent(root);
    }
}

void CustomSuitWidget::SetPlayerData(int32_t index, const cfg::PBPlayerCustomizeSuit* data) {
    HideAll();
    // Set before the lock check, because SetLockView looks up the level to show by this index.
    _index = index;
    m_IsOwn = true;
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || !player->IsCustomSuitUnlock(index)) {
        SetLockView(true);
        return;
    }
    // Null data and an outfit without items both count as an empty slot.
    if (data != nullptr && data->item_size() > 0) {
        SetSuitView(true);
        RefreshAvatar();
        SetName("Customized_Coords_Name", data->suitname());
    } else {
        SetEmptyView(true);
        SetName("Customized_Coords_CurrentNum", {});
    }
    MoveName(selfNameRoot.Get());
    SetShown(editBtn, true);
    SetShown(unlockBtn, true);
}

void CustomSuitWidget::SetOtherUserData(int32_t index, const ::pb::SimpleUser& user) {
    _isInteractable = false;
    m_IsOwn = false;
    HideAll();
    _index = index;
    // With an unlock level of 30, a user at 29 gets the lock and a user at 30 does not. The level
    // compared is the card owner's, not the viewer's.
    if (const std::optional<int32_t> level = UnlockLevel(); level && user.level() < *level) {
        SetLockView(true);
        return;
    }
    // The list may be shorter than the row of slots; an index beyond it is handled like an outfit
    // without items.
    const ::pb::CustomizeSuit* suit =
        index >= 0 && index < user.customizesuits_size() ? &user.customizesuits(index) : nullptr;
    std::vector<int32_t> items;
    std::string given;
    if (suit != nullptr && suit->item_size() > 0) {
        items.assign(suit->item().begin(), suit->item().end());
        given = suit->suitname();
    } else {
        // The slot is empty: the player's current look, its non-numeric pieces skipped.
        items = schema::protocol::ParseLookText(user.avatar());
    }
    // Empty here means that neither a saved outfit nor the current look gave a piece. When the
    // look stood in for the outfit, given is still empty, so the slot shows its numbered name.
    if (items.empty()) {
        SetEmptyView(true);
        SetName("Customized_Coords_CurrentNum", {});
    } else {
        SetSuitView(true);
        RefreshAvatar(items);
        SetName("Customized_Coords_Name", given);
    }
    MoveName(otherNameRoot.Get());
    SetShown(editBtn, false);
    SetShown(unlockBtn, false);
}

// Passes only the slot's index, not the items. Without an installed picture source the outfit view
// stays up with whatever the image already holds.
void CustomSuitWidget::RefreshAvatar() {
    const auto& picture = meta::rooms::glam::GlamRoomServices::Current().customSuitAvatar;
    if (!picture) {
        return;
    }
    // The callback captures this and the picture may come later, so it is tied to the widget's
    // lifetime token.
    picture(_index, m_lifetime.Guard([this](meta::rooms::glam::GlamRoomServices::Picture texture) {
        OnTextureLoad(std::move(texture));
    }));
}

void CustomSuitWidget::RefreshAvatar(std::span<const int32_t> items) {
    avatar::AvatarDownloadManager* manager = avatar::AvatarDownloadManager::Instance();
    const player::PlayerData* player = ui::UIServices::Player();
    if (manager == nullptr || player == nullptr) {
        return;
    }
    const std::vector<int32_t> list(items.begin(), items.end());
    manager->RequestCustomizeSuitAvatar(
        avatar::AvatarDownloadManager::OwnHeadKey(*player), _index, &list,
        m_lifetime.Guard([this](avatar::Picture texture) { OnTextureLoad(std::move(texture)); }));
}

void CustomSuitWidget::OnTextureLoad(std::shared_ptr<const platform::render::Texture2D> texture) {
    platform::ui::RawImage* image = avatar.Get();
    // A null picture leaves the previous texture and the image's active state untouched.
    if (image == nullptr || texture == nullptr) {
        return;
    }
    image->SetTexture(std::move(texture));
    image->GetGameObject()->SetActive(true);
}

void CustomSuitWidget::OnClick() {
    if (!_isInteractable) {
        return;
    }
    const player::PlayerData* player = ui::UIServices::Player();
    // Checked again at the tap, since the slot may have been filled from a different player state
    // than the current one.
    if (player == nullptr || !player->IsCustomSuitUnlock(_index)) {
        SetLockView(true);
        return;
    }
    ui::UIManager* panels = ui::level::LevelServices::Panels();
    if (panels == nullptr) {
        return;
    }
    using meta::rooms::glam::UIGlamRoom;
    panels->Push<UIGlamRoom>(
        UIGlamRoom::OpenParam{.CustomSuitIndex = _index, .SourceType = UIGlamRoom::SourceType::CustomSuit});
    // Cleared only after the push, so a tap made while there is no panel manager can be repeated.
    // Nothing in this class sets it back to true.
    _isInteractable = false;
}

} // namespace orvel::profile::card
