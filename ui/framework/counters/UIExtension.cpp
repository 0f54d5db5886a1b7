/*
 * Starts a count on any text by borrowing its object's AnimatedNumber, whose Update then does the
 * counting.
 */
#include "ui/framework/counters/UIExtension.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/counters/AnimatedNumber.h"

namespace orvel::ui {

void UIExtension::PlayAnimateCounter(platform::ui::Text& text, int start, int dest, float speed) {
    platform::GameObject* object = text.GetGameObject();
    AnimatedNumber* number = object->GetComponent<AnimatedNumber>();
    if (number == nullptr) {
        number = object->AddComponent<AnimatedNumber>();
        number->numberText = &text;
    }
    number->animationTime = speed;
    // This shows `start` at once and ends a run in progress; moving only the target afterwards
    // makes the next Update begin counting.
    number->SetNumber(start, false);
    number->_desiredNumber = static_cast<float>(dest);
    number->_initialNumber = static_cast<float>(start);
}

} // namespace orvel::ui
