#pragma once
// A running engine with a UI system for UI tests, and short ways to build UI objects.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvel::test {

class UITest : public ::testing::Test {
protected:
    UITest() : UITest(platform::ui::Vector2{1080.0f, 1920.0f}) {}
    explicit UITest(platform::ui::Vector2 screen) : m_ui(m_engine, {.screenSize = screen}) {
        // Fixed metrics: 10 units per character, 1.2 x size per line; wrapping by whole characters.
        m_ui.SetTextMeasurer([](std::string_view text, float size, float maxWidth, bool) {
            const float perChar = 10.0f;
            float chars = static_cast<float>(text.size());
            float lines = text.empty() ? 0.0f : 1.0f;
            if (maxWidth > 0 && chars * perChar > maxWidth) {
                const float perLine = std::max(1.0f, std::floor(maxWidth / perChar));
                lines = std::ceil(chars / perLine);
                chars = perLine;
            }
            return platform::ui::Vector2{chars * perChar, lines * size * 1.2f};
        });
    }

    platform::Scene& Scene() { return m_engine.GetScene(); }

    // An overlay canvas at the screen's size (scale 1) with a raycaster.
    platform::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        platform::GameObject* object = Scene().CreateObject(name);
        object->AddComponent<platform::ui::RectTransform>();
        auto* canvas = object->AddComponent<platform::ui::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<platform::ui::GraphicRaycaster>();
        return object;
    }

    // A child with a RectTransform of `size` at `position` (from the parent's centre, pivot centred).
    static platform::GameObject* MakeRect(platform::GameObject* parent, const std::string& name,
                                          platform::ui::Vector2 size, platform::ui::Vector2 position = {}) {
        platform::GameObject* object = parent->CreateChild(name);
        auto* rt = object->AddComponent<platform::ui::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return object;
    }

    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
};

} // namespace orvel::test
