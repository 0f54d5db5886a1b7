#pragma once
// An item icon with its count ("x5"), or for a time-limited item its duration ("1" + H).
//
//   view->SetData(11, 5);
//
// An id without a catalogue row changes nothing. Reads the config tables installed in UIServices.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <cstdint>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class ItemSimpleView : public platform::Component {
public:
    platform::ObjectRef<platform::ui::Image> icon;
    platform::ObjectRef<platform::ui::Text> text;

    void SetData(int32_t itemId, int32_t count);
};

} // namespace orvel::ui
