#pragma once
// A running engine with a UI system, an asset catalog over small room assets (effects, visitors, a piece
// animator, rooms for the room manager) and the room services installed; helpers to run frames until a task
// ends.

#include "meta/rooms/RoomServices.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "platform/ui/scene/UISystem.h"
#include "schema/config/TableRandom.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace orvel::test {

namespace cfg = ::Orvel::Match3::Config;

class RoomTest : public ::testing::Test {
protected:
    RoomTest();
    ~RoomTest() override;

    platform::Scene& Scene() { return m_engine.GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_engine.RunFrame();
        }
    }
    // Frames run until the task completed (0: it was complete at once); -1 when it did not within `limit`.
    int FramesUntil(const platform::Task<void>& task, int limit = 600);
    // A world object with a Transform.
    platform::GameObject* World(const std::string& name, platform::GameObject* parent = nullptr);
    // The main camera at (0, 0, -10), ortho size 5, with a world raycaster.
    platform::GameObject* MakeCamera();

    TempDir m_dir;
    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    std::mt19937 m_randomEngine{7};
    schema::config::Mt19937TableRandom m_random{m_randomEngine};
    cfg::PBKxTaskCharacterDetails m_characters;
};

} // namespace orvel::test
