#pragma once
// Small helpers the guild panels and rows share: their bound children by name (shown, hidden, written,
// given a sprite), numbers typed or sent as text, and the player's user id.

#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::social::guild {

// The object listed under `ref`, whether the list names the object or one of its components; null for none.
platform::GameObject* ObjectOf(ui::UIWidget& widget, std::string_view ref);
void Show(ui::UIWidget& widget, std::string_view ref, bool shown);
// `playerText`: what players wrote, shown with rich text off.
void Label(ui::UIWidget& widget, std::string_view ref, const std::string& text, bool playerText = false);
// A club's or player's name: plain, on one line cut at its box's end with an ellipsis.
void NameLabel(ui::UIWidget& widget, std::string_view ref, const std::string& name);
// Loads `address` into the SpriteLoader of the child; nothing without one.
void LoadSprite(ui::UIWidget& widget, std::string_view ref, const std::string& address);
// The user's head picture in the AvatarLoader of the child's "head" (thumbnail size), through the avatar
// cache: `avatarData` is the look it is rendered from, never an address to fetch. Nothing without one.
void LoadHead(ui::UIWidget& widget, std::string_view ref, const std::string& userId, const std::string& avatarData);
// A whole decimal number, nothing else; none for any other text.
std::optional<int32_t> ParseInt(std::string_view text);
// The live player's user id; empty without a player state.
const std::string& PlayerId();

} // namespace orvel::social::guild
