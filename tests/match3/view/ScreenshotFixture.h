#pragma once
// A board view drawn headless with the built art (the content target) and compared with a stored picture
// under tests/fixtures/screens. Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R Screenshot

#include "ViewFixture.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/render/Renderer.h"
#include "platform/ui/prefab/AssetLoader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace orvel::match3::view::test {

// The level screen's texts in English, read from the sample string table.
class EnglishTexts final : public IConfigProvider {
public:
    explicit EnglishTexts(IConfigProvider& tables);
    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override {
        return m_Tables.Get(type);
    }
    std::string GetText(std::string_view key) override { return m_Entries.value(std::string(key), std::string(key)); }

private:
    IConfigProvider& m_Tables;
    nlohmann::json m_Entries;
};

class ScreenshotFixture : public ViewFixture {
protected:
    ScreenshotFixture();
    void SetUp() override;
    void TearDown() override;
    void ExpectMatchesStored(const std::string& name);
    // A size x size board set up through its message; `chipAt` gives each cell's chip (0: none), keyed 1, 2,
    // ... in row order, and `patternAt` its spawn pattern id (none: 0). The chip views and the shared views are
    // loaded first.
    void ColourBoard(int size, const std::function<uint32_t(int x, int y)>& chipAt,
                     const std::function<uint32_t(int x, int y)>& patternAt = {});
    // The sample colours in a pattern with no three in a row.
    static uint32_t Colour(int x, int y) { return 1 + static_cast<uint32_t>((x * 2 + y * 3) % 5); }

    std::unique_ptr<platform::render::Renderer> m_Renderer;
    platform::assets::AssetCatalog m_Catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_Loader;
    EnglishTexts m_Texts;
};

} // namespace orvel::match3::view::test
