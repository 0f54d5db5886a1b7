/*
 * Builds the surroundings a board view needs for a test: content from the source tree in fake
 * providers, an engine, a scene with a root and a camera, and a controller wired to recorders. The
 * constructor points the Match3 globals at its providers before the config loads, and the
 * destructor undoes this in reverse. Tests then call InitBoard before placing chips with AddChip,
 * since positions depend on the board's size.
 */
#include "ViewFixture.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/AtomicFile.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"

#include <filesystem>

namespace orvel::match3::view::test {

// Files are stored as "folder/name" without the extension. A folder that cannot be opened adds
// nothing, because the iterator is given an error code and does not throw.
void AddContentFolder(FakeAssetSource& assets, const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(ORVEL_SOURCE_DIR) / "content" / folder;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        if (std::optional<std::string> text = platform::ReadWholeFile(entry.path())) {
            assets.Texts[folder + "/" + entry.path().stem().string()] = std::move(*text);
        }
    }
}

// Stored under the bare name; a file that cannot be read is left out silently.
void AddContentAsset(FakeAssetSource& assets, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(ORVEL_SOURCE_DIR) / "content" / (name + ".json");
    if (std::optional<std::string> text = platform::ReadWholeFile(path)) {
        assets.Texts[name] = std::move(*text);
    }
}

ViewFixture::ViewFixture()
    : m_UI(m_Engine, {.screenSize = {kScreenWidth, kScreenHeight}}), m_Provider(FakeConfigProvider::FromContent()),
      m_Assets(FakeAssetSource::FromContent()) {
    AddContentFolder(*m_Assets, "Match3Chips");
    AddContentFolder(*m_Assets, "Match3Views");
    // Clears what an earlier test left in the globals first. They get plain pointers to objects
    // the fixture owns, so they must not be used after it is gone.
    Match3::Reset();
    Match3::ConfigProvider = m_Provider.get();
    Match3::AssetSource = m_Assets.get();
    ViewConfig::RegisterTypes();
    m_Config = std::make_unique<Match3ViewConfig>(*m_Provider);
    StepTask load = m_Config->InitAsync();
    // Drives the load to its end here, since nothing else steps the task.
    while (!load.Step()) {
    }
    // One frame, so that the frame time both passes read is the fixed step.
    m_Engine.RunFrame();

    m_Root = m_Engine.GetScene().CreateObject("Board");
    m_Root->AddComponent<platform::ui::Transform>();
    m_CameraObject = m_Engine.GetScene().CreateObject("BoardCamera");
    m_CameraObject->AddComponent<platform::ui::Transform>()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    m_CameraObject->AddComponent<platform::ui::Camera>()->SetOrthographicSize(9.6f);

    m_Controller = std::make_unique<ViewController>();
    m_Controller->Init(*m_Config, nullptr, &m_LevelActions, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                       EMatchActivity::None);
}

ViewFixture::~ViewFixture() {
    // The controller goes before the scene whose objects it uses, and the globals are reset last,
    // while the providers they point to still exist.
    if (m_Controller != nullptr) {
        m_Controller->OnDestroy();
        m_Controller.reset();
    }
    m_Engine.GetScene().Clear();
    Match3::Reset();
}

// An empty list means the full rectangle, filled row by row; otherwise the board has just the
// cells given.
void ViewFixture::InitBoard(int width, int height, const std::vector<int2>& cells) {
    InitChessboardParam param;
    param.Width = width;
    param.Height = height;
    param.Cells = m_MessagePool.GetList<int2>();
    if (cells.empty()) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                param.Cells.Add({x, y});
            }
        }
    } else {
        for (const int2& cell : cells) {
            param.Cells.Add(cell);
        }
    }
    m_Controller->InitChessboard(param, nullptr);
    // The list came from the message pool, so its reference is given back once the board is set
    // up.
    param.Cells.RemoveReference();
}

platform::ui::Vector2 ViewFixture::ScreenOf(float2 local) const {
    const auto* camera = m_CameraObject->GetComponent<platform::ui::Camera>();
    // Moves the origin from the board's lower-left corner to its centre; 0.58 is half a cell. On a
    // 9 wide board the middle of column 4 is 4.5 * 1.16 = 5.22, and 5.22 - 9 * 0.58 = 0.
    const float wx = local.x - static_cast<float>(m_Controller->Width()) * 0.58f;
    const float wy = local.y - static_cast<float>(m_Controller->Height()) * 0.58f;
    const platform::ui::Vector3 screen = camera->WorldToScreenPoint({wx, wy, 0.0f});
    return {screen.x, screen.y};
}

// fx and fy are fractions of the cell from its lower-left corner, so 0.5 and 0.5 give its middle.
platform::ui::Vector2 ViewFixture::ScreenOfCell(int2 cell, float fx, float fy) const {
    return ScreenOf({(static_cast<float>(cell.x) + fx) * ViewController::CellSize,
                     (static_cast<float>(cell.y) + fy) * ViewController::CellSize});
}

void ViewFixture::CompletePreload(const PBLevelDef& level) {
    m_Controller->Preload(level);
    while (!m_Controller->IsPreloadCompleted()) {
    }
}

ChipInfo ViewFixture::ChipInfoOf(uint32_t chipId, int2 pos, int32_t key, uint32_t patternId, int32_t grade) const {
    ChipInfo info;
    info.Pos = pos;
    info.Key = key;
    info.ChipId = chipId;
    info.ChipType = m_Config->GetChipType(chipId);
    info.Color = m_Config->GetChipColor(chipId);
    info.PatternId = patternId;
    info.Grade = grade;
    return info;
}

// Loads the chip's assets to the end before spawning, then registers the view under the key. The
// position comes from the overload with the chip id, so large chips and depths are right.
ViewChipHandle ViewFixture::AddChip(uint32_t chipId, int2 pos, int32_t key, uint32_t patternId, int32_t grade) {
    m_Controller->ViewSpawner()->Load(chipId);
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
    }
    const ChipInfo info = ChipInfoOf(chipId, pos, key, patternId, grade);
    ViewChipHandle handle = m_Controller->ViewSpawner()->SpawnChip(info, nullptr);
    handle.SetPosition(m_Controller->GetPos(static_cast<float>(pos.x), static_cast<float>(pos.y), chipId));
    m_Controller->AddChip(key, handle);
    return handle;
}

} // namespace orvel::match3::view::test
