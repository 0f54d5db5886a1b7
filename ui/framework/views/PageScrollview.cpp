/*
 * Eases a ScrollRect towards the current page by rewriting its normalised position in Update.
 * Start fills `pages` with the resting position of each content child, while `Pages` is a separate
 * list holding the indicators. The automatic roll and the end of a drag both go through
 * scrolltopage, which restarts `timer` and raises `ismoving`; the following Updates then carry the
 * move out.
 */
#include "ui/framework/views/PageScrollview.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

namespace {
// In normalised units, so the distance it stands for on screen grows with the scrollable length.
constexpr float kSnapDistance = 0.0015f;
} // namespace

void PageScrollview::Start() {
    rect = GetComponent<platform::ui::ScrollRect>();
    if (rect.Get() == nullptr) {
        platform::log::Error("不存在组件ScrollRect");
        return;
    }
    content = rect->GetContent();
    pagecount = content.Get() != nullptr ? static_cast<int>(content->GetGameObject()->GetChildCount()) : 0;
    pages.assign(static_cast<size_t>(pagecount), 0.0f);
    // With a single page every position is that page's (the spread below would divide by zero).
    if (pagecount >= 2) {
        for (int i = 0; i < pagecount; ++i) {
            // Three pages rest at 0, 0.5 and 1, or at 1, 0.5 and 0 in a vertical pager.
            const float spread = static_cast<float>(i) / static_cast<float>(pagecount - 1);
            pages[static_cast<size_t>(i)] = scroltype == ScrolType::HorizontalType ? spread : 1.0f - spread;
        }
    }
}

float PageScrollview::AxisPosition() const {
    const platform::ui::ScrollRect* scroll = rect.Get();
    if (scroll == nullptr) {
        return 0.0f;
    }
    return scroltype == ScrolType::HorizontalType ? scroll->GetHorizontalNormalizedPosition()
                                                  : scroll->GetVerticalNormalizedPosition();
}

void PageScrollview::SetAxisPosition(float value) {
    platform::ui::ScrollRect* scroll = rect.Get();
    if (scroll == nullptr) {
        return;
    }
    if (scroltype == ScrolType::HorizontalType) {
        scroll->SetHorizontalNormalizedPosition(value);
    } else {
        scroll->SetVerticalNormalizedPosition(value);
    }
}

// Does not check `index`: scrolltopage passes values below Pages.size(). Callers skip a null
// result.
platform::GameObject* PageScrollview::PageObject(size_t index) const {
    platform::Object* object = Pages[index].Object.Get();
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object)) {
        return gameObject;
    }
    if (auto* component = dynamic_cast<platform::Component*>(object)) {
        return component->GetGameObject();
    }
    return nullptr;
}

void PageScrollview::Update() {
    const float dt = static_cast<float>(GetTime().DeltaTime());
    if (ismoving && currentindex >= 0 && currentindex < static_cast<int>(pages.size())) {
        // `timer` is the share of the remaining way taken this frame, not seconds: at movetime 0.3
        // it gains 0.3 per second and reaches 0.5 after about 1.67 seconds.
        timer += dt * movetime;
        const float target = pages[static_cast<size_t>(currentindex)];
        const float position = AxisPosition();
        if (std::fabs(position - target) > kSnapDistance) {
            // A long frame can lift `timer` above 1 and carry the step past the target; the clamp
            // keeps the result in the scroll range.
            SetAxisPosition(std::clamp(position + (target - position) * timer, 0.0f, 1.0f));
        }
        // Read again, because the step above may just have come within the snap distance.
        if (std::fabs(AxisPosition() - target) <= kSnapDistance) {
            SetAxisPosition(target);
        }
        if (timer >= 0.5f) {
            ismoving = false;
        }
    }
    if (isDraging || !isAutoScrol || pagecount < 2) {
        return;
    }
    autotimer += dt;
    if (autotimer > AutoTime) {
        autotimer = 0.0f;
        currentindex = (currentindex + 1) % pagecount;
        scrolltopage(currentindex);
    }
}

void PageScrollview::scrolltopage(int page) {
    // The bound is the indicator list; Update checks `currentindex` against `pages` on its own
    // before indexing.
    if (page < 0 || page >= static_cast<int>(Pages.size())) {
        return;
    }
    ismoving = true;
    currentindex = page;
    timer = 0.0f;
    startmovepos = AxisPosition();
    for (size_t i = 0; i < Pages.size(); ++i) {
        if (platform::GameObject* object = PageObject(i)) {
            object->SetActive(false);
        }
    }
    if (platform::GameObject* object = PageObject(static_cast<size_t>(page))) {
        object->SetActive(true);
    }
}

void PageScrollview::OnBeginDrag(platform::ui::PointerEventData&) {
    isDraging = true;
}

void PageScrollview::OnEndDrag(platform::ui::PointerEventData&) {
    const float position = AxisPosition();
    int nearest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < pages.size(); ++i) {
        const float distance = std::fabs(pages[i] - position);
        // The strict comparison gives a tie to the lower page: with pages at 0, 0.5 and 1,
        // position 0.25 goes to page 0 and 0.3 to page 1.
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    if (nearest >= 0) {
        scrolltopage(nearest);
    }
    isDraging = false;
    // The next automatic roll waits a full AutoTime after the drag.
    autotimer = 0.0f;
}

} // namespace orvel::ui
