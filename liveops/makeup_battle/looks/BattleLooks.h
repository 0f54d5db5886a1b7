#pragma once
// The looks of the make-up battles: a look as text, figures borrowed from the make-up tool pool, and look
// pictures drawn by the capture rig.
//
//   std::string text = LookText(items);                        // "3001,3002,3032"
//   std::vector<int32_t> items = ParseLookText("101,abc,,205"); // 101, 205
//   BattleFigure figure;
//   figure.Borrow(slot, "UI_ActivityPVEMatchPanel");           // a pooled tool under the slot, or none
//   DressFigure(figure.Tool(), items);
//   LookPicture picture = CaptureLookPicture(items);           // 1000 x screen height, centred
//   op.selfTex = picture.address;                              // drawn by name while the picture is kept
//
// A look is the ordered list of worn make-up item ids; dressing clears the figure and applies each item's
// make-up event in order (unknown items and items without an event are skipped). Look pictures travel from
// panel to panel by their renderer name: the last kKeptPictures of them stay alive. Main thread only.

#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::platform::ui {
class Transform;
}
namespace orvel::meta::makeup::looks {
class MakeUpTool;
class MakeUpToolManager;
} // namespace orvel::meta::makeup::looks

namespace orvel::liveops::makeup_battle {

// The ids in decimal joined by "," (no spaces, no trailing separator); empty for no items.
std::string LookText(std::span<const int32_t> items);
// The parts between "," that are decimal 32-bit integers, in order.
std::vector<int32_t> ParseLookText(std::string_view text);

// Clears the figure and dresses it with the items in order; nothing without a figure.
void DressFigure(meta::makeup::looks::MakeUpTool* figure, std::span<const int32_t> items);

// Where the battles borrow their figures; unset or null: no figures (the panels show none).
void SetFigurePool(std::function<meta::makeup::looks::MakeUpToolManager*()> pool);
meta::makeup::looks::MakeUpToolManager* FigurePool();

// One figure of the pool lent to a panel; the pool takes it back when that panel closes, or on Return.
class BattleFigure {
public:
    // Borrows a tool under `slot` (once: a second call keeps the first tool). False without a pool, a slot or
    // a free tool (logged).
    bool Borrow(platform::GameObject* slot, std::string_view panelName);
    meta::makeup::looks::MakeUpTool* Tool() const;
    void Return();

private:
    platform::ObjectRef<platform::GameObject> m_object;
};

struct LookPicture {
    std::shared_ptr<platform::render::Texture2D> texture;
    // The renderer's name of the picture; empty when none was drawn.
    std::string address;
};

inline constexpr int32_t kLookPictureWidth = 1000;
inline constexpr size_t kKeptPictures = 8;

// Dresses the capture rig's figure with the items and captures the rectangle 1000 pixels wide centred on the
// screen (x = screen width / 2 - 500), from y 0 over the full screen height; the rig is closed again. An
// empty picture without a rig or a UI system (logged).
LookPicture CaptureLookPicture(std::span<const int32_t> items);
// The kept picture of an address, or null.
std::shared_ptr<platform::render::Texture2D> KeptLookPicture(std::string_view address);

} // namespace orvel::liveops::makeup_battle
