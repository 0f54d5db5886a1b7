#pragma once
// The level panels' event blocks and cards from the game's built content, over fake event controllers and
// providers, a fake lightning-rush state and a network that is online unless told otherwise.
//
//   class InfiniteBlock : public EventPanelTest {};
//   m_events.infiniteRows = RankRowsOf(25);
//   m_manager->Open("UI_Match3Start_InfiniteLevel");  Settle();
//   EXPECT_EQ(TextOf("UI_Match3Start_InfiniteLevel/Block/Content/RankItem/RankText"), "1");

#include "../LevelPanelContentTest.h"
#include "FakeEventControllers.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Text.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

class EventPanelTest : public LevelPanelContentTest {
protected:
    EventPanelTest() {
        m_events.liveOps = &m_liveOps;
        ui::level::LevelEventServices::SetControllers(&m_events);
        ui::level::LevelServices::SetLiveOps(&m_liveOps);
        ui::level::LevelServices::SetNetwork(&m_network);
    }
    ~EventPanelTest() override {
        m_manager.reset();
        Scene().Clear();
        ui::level::LevelEventServices::Reset();
    }

    // An object by its path below the root canvas.
    platform::GameObject* At(std::string_view path) { return Scene().Find("Canvas/" + std::string(path)); }
    bool Shown(std::string_view path) {
        const platform::GameObject* object = At(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    bool IsActiveSelf(std::string_view path) {
        const platform::GameObject* object = At(path);
        return object != nullptr && object->IsActiveSelf();
    }
    std::string TextOf(std::string_view path) {
        const platform::GameObject* object = At(path);
        const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("(no text at ") + std::string(path) + ")";
    }
    // Taps the object at `path` (a trailing "/" is ignored).
    void TapAt(std::string_view path, int frames = 20) {
        if (path.ends_with('/')) {
            path.remove_suffix(1);
        }
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(path))) << path;
        Settle(frames);
    }
    // The active children of an object, in order.
    std::vector<platform::GameObject*> ShownChildren(std::string_view path) {
        std::vector<platform::GameObject*> shown;
        if (const platform::GameObject* parent = At(path)) {
            for (size_t i = 0; i < parent->GetChildCount(); ++i) {
                if (parent->GetChild(i)->IsActiveSelf()) {
                    shown.push_back(parent->GetChild(i));
                }
            }
        }
        return shown;
    }

    FakeEventControllers m_events;
    FakeEventControllers::LiveOps m_liveOps;
    FakeLevelNetwork m_network;
    FakeEventProviders m_providers{m_events};
};

} // namespace orvel::test
