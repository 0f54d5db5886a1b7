#pragma once
// A board view drawn headless with the built art and compared with a stored picture
// (tests/fixtures/screens/<name>.png). Regenerate after an intended change of the art or the drawing:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R Screenshot

#include "ViewFixture.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/render/Renderer.h"
#include "platform/ui/prefab/AssetLoader.h"

#include <memory>
#include <string>

namespace orvel::match3::view::test {

class BoardScreenshotFixture : public ViewFixture {
protected:
    BoardScreenshotFixture();
    void SetUp() override;
    void TearDown() override;

    // Draws the scene and compares it with the stored picture (or writes it, with ORVEL_UPDATE_GOLDEN=1).
    void ExpectMatchesStored(const std::string& name);

    std::unique_ptr<platform::render::Renderer> m_Renderer;
    platform::assets::AssetCatalog m_Catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_Loader;
};

} // namespace orvel::match3::view::test
