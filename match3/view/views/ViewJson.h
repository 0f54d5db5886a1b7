#pragma once
// Readers of the authored lists that several element configurations share (child paths, sprite keys).

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/view/views/GradeEffects.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

// A JSON list of texts; false (one error in the context) for anything else.
bool ReadTextList(const platform::ui::Json& json, std::vector<std::string>& texts,
                  platform::ui::PropertyContext& context);
// A sprite key resolved through the running UI system; null for an empty key.
platform::ui::SpritePtr ResolveSpriteKey(const std::string& key);
// A colour by number or by name ("EColor_Red"); None for anything else.
config::EColor ReadColor(const platform::ui::Json& json);

// A grade entry's "DestroyEffect", "DestroyEffectOffset" ([x, y]), "DestroyEffectDelay" and "ClickEffect",
// each optional.
GradeEffects ReadGradeEffects(const platform::ui::Json& item);

// A list of grade entries (objects), each read by read(item) -> Entry; false (one error) otherwise.
template <class Entry, class Read>
bool ReadGradeList(const platform::ui::Json& json, std::vector<Entry>& entries, platform::ui::PropertyContext& context,
                   Read read) {
    if (!json.is_array()) {
        context.Error("m_Grades is a list of grade entries");
        return false;
    }
    entries.clear();
    for (const platform::ui::Json& item : json) {
        if (!item.is_object()) {
            context.Error("a grade entry is an object");
            return false;
        }
        entries.push_back(read(item));
    }
    return true;
}

} // namespace orvel::match3::view
