/*
 * Looks up bound children of a widget by reference name and applies one change to them, so panels
 * and rows need no null checks around each call. ObjectOf is the shared lookup for visibility,
 * sprites and head pictures, while the text helpers ask for the Text component directly. ParseInt
 * and PlayerId touch no widget: one checks a number given as text, the other reads the live
 * player.
 */
#include "social/guild/GuildWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "social/guild/GuildServices.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <charconv>

namespace orvel::social::guild {

platform::GameObject* ObjectOf(ui::UIWidget& widget, std::string_view ref) {
    return ui::RefObject(widget, ref);
}

void Show(ui::UIWidget& widget, std::string_view ref, bool shown) {
    ui::SetActive(ObjectOf(widget, ref), shown);
}

void Label(ui::UIWidget& widget, std::string_view ref, const std::string& text, bool playerText) {
    if (auto* label = widget.GetUIRef<platform::ui::Text>(ref)) {
        if (playerText) {
            platform::ui::SetPlainText(label, text);
        } else {
            label->SetText(text);
        }
    }
}

void NameLabel(ui::UIWidget& widget, std::string_view ref, const std::string& name) {
    platform::ui::SetPlainName(widget.GetUIRef<platform::ui::Text>(ref), name);
}

void LoadSprite(ui::UIWidget& widget, std::string_view ref, const std::string& address) {
    platform::GameObject* object = ObjectOf(widget, ref);
    auto* loader = object != nullptr ? object->GetComponent<ui::SpriteLoader>() : nullptr;
    if (loader != nullptr) {
        loader->Load(address);
    }
}

void LoadHead(ui::UIWidget& widget, std::string_view ref, const std::string& userId, const std::string& avatarData) {
    platform::GameObject* object = ObjectOf(widget, ref);
    platform::GameObject* head = object != nullptr ? object->FindChild("head") : nullptr;
    // The loader is looked for on the "head" child, not on the bound object; a null at any step
    // ends the chain quietly.
    auto* loader = head != nullptr ? head->GetComponent<ui::AvatarLoader>() : nullptr;
    if (loader != nullptr) {
        loader->Load(userId, avatarData);
    }
}

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success after reading just a prefix, so "12a" yields 12 with end before
    // the "a"; comparing end rejects it. 3000000000 fails through error instead.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

const std::string& PlayerId() {
    // Static, so the returned reference stays valid when there is no player.
    static const std::string none;
    const player::PlayerData* player = GuildServices::Player();
    return player != nullptr ? player->UserId() : none;
}

} // namespace orvel::social::guild
