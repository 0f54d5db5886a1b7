#pragma once
// An item icon with its count ("x5"), or for a time-limited item its duration ("1" + H).
//
//   view->SetData(11, 5);
//
// An id without a catalogue row changes nothing. The icon "Item/" + the item's icon loads through the view's
// SpriteLoader. Reads the config tables installed in UIServices.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class SpriteLoader;

class ItemSimpleView : public platform::Component {
public:
    platform::ObjectRef<SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Text> text;

    void SetData(int32_t itemId, int32_t count);
};

} // namespace orvel::ui
