#pragma once
// A board view over the sample content: a headless engine with a UI system, the chip tables and tuning
// assets of content/, the view prefabs (content/Match3Chips, content/Match3Views), the shared view tuning
// loaded, a board root at the origin and an orthographic board camera looking at it.

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/FakeProviders.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::match3::view::test {

using match3::test::FakeAssetSource;
using match3::test::FakeConfigProvider;
using match3::test::FakeHapticSystem;
using match3::test::FakeSoundSystem;
using match3::test::FakeViewAction;

// Adds every .json of content/<folder> under "<folder>/<stem>".
void AddContentFolder(FakeAssetSource& assets, const std::string& folder);
// Adds content/<name>.json under "<name>" (the fixed view keys "tutorial" and "grid_tutorial").
void AddContentAsset(FakeAssetSource& assets, const std::string& name);

class ViewFixture : public ::testing::Test {
protected:
    static constexpr float kScreenWidth = 540.0f;
    static constexpr float kScreenHeight = 960.0f;

    ViewFixture();
    ~ViewFixture() override;

    // A board of width x height with every cell present (or the given cells), handed to InitChessboard.
    void InitBoard(int width, int height, const std::vector<int2>& cells = {});
    // Screen pixels of a board-local point (origin the lower-left board corner).
    platform::ui::Vector2 ScreenOf(float2 local) const;
    // Screen pixels of a point inside a cell: (0.5, 0.5) is its centre.
    platform::ui::Vector2 ScreenOfCell(int2 cell, float fx = 0.5f, float fy = 0.5f) const;
    // The info of a chip of that id (its type and colour from the chip table).
    ChipInfo ChipInfoOf(uint32_t chipId, int2 pos, int32_t key, uint32_t patternId = 0, int32_t grade = 0) const;
    // A chip view spawned and registered under its key.
    ViewChipHandle AddChip(uint32_t chipId, int2 pos, int32_t key, uint32_t patternId = 0, int32_t grade = 0);
    // Runs the spawner's loads to completion.
    void CompletePreload(const PBLevelDef& level);
    void RunFrame() { m_Engine.RunFrame(); }

    platform::Engine m_Engine;
    platform::ui::UISystem m_UI;
    std::unique_ptr<FakeConfigProvider> m_Provider;
    std::unique_ptr<FakeAssetSource> m_Assets;
    std::unique_ptr<Match3ViewConfig> m_Config;
    FakeViewAction m_LevelActions;
    FakeSoundSystem m_Sounds;
    FakeHapticSystem m_Haptics;
    platform::GameObject* m_Root = nullptr;
    platform::GameObject* m_CameraObject = nullptr;
    std::unique_ptr<ViewController> m_Controller;
    Pool m_MessagePool{"Messages"};
    PBLevelDef m_Level;
};

} // namespace orvel::match3::view::test
