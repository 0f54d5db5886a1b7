// The game's own make-up looks, from the built asset folder: every picture and profile a make-up item's
// event names is in the catalog, every such event has a layer in the tool template, and the template and
// the capture rig build with their parts.

#include "meta/makeup/looks/AvatarProfile.h"
#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::makeup::looks::MakeUpLoader;
using meta::makeup::looks::MakeUpTool;

class LooksContentTest : public ::testing::Test {
protected:
    LooksContentTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
        ui::RegisterFrameworkTypes();
        meta::makeup::looks::RegisterLooksTypes();
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = &m_loader});
    }
    ~LooksContentTest() override { ui::LoaderServices::Install({}); }

    platform::GameObject* Load(const std::string& address) {
        platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync(address);
        handle.WaitForCompletion();
        return handle.Result().Get();
    }

    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = std::string(ORVEL_BINARY_DIR) + "/assets"}};
    platform::ui::AssetLoader m_loader{m_catalog};
};

TEST_F(LooksContentTest, EveryMakeUpItemsLookHasItsPicturesProfileAndLayer) {
    const auto items = shell::ConfigManager::GetStatic<cfg::PBItems>(m_catalog);
    const auto events = shell::ConfigManager::GetStatic<cfg::PBKxMakeUpEvents>(m_catalog);
    ASSERT_TRUE(items && events);
    platform::GameObject* object = Load(std::string(MakeUpTool::kTemplateAddress));
    ASSERT_NE(object, nullptr);
    MakeUpTool* tool = object->GetComponent<MakeUpTool>();
    ASSERT_NE(tool, nullptr);
    int looks = 0;
    for (const auto& entry : items->items()) {
        const cfg::PBItem& item = entry.value();
        const cfg::PBKxMakeUpEvent* look = schema::config::LookOfItem(*events, item);
        if (item.type() != cfg::EItemType_MakeUp || look == nullptr) {
            continue;
        }
        ++looks;
        SCOPED_TRACE(item.id());
        MakeUpLoader* layer = tool->Layer(look->eventkey());
        ASSERT_NE(layer, nullptr) << "no layer " << look->eventkey();
        EXPECT_NE(m_catalog.Find(std::string(MakeUpLoader::kPictureFolder) + look->eventicon()), nullptr);
        for (int i = 0; i < look->targeticon_size(); ++i) {
            if (!look->targeticon(i).empty()) {
                EXPECT_NE(m_catalog.Find(std::string(MakeUpLoader::kPictureFolder) + look->targeticon(i)), nullptr);
                EXPECT_NE(layer->Slot(static_cast<size_t>(i)), nullptr) << "slot " << i;
            }
        }
        if (!look->profile().empty()) {
            EXPECT_TRUE(meta::makeup::looks::AvatarProfile::Load(look->profile()).has_value()) << look->profile();
        }
    }
    EXPECT_GE(looks, 10);
}

TEST_F(LooksContentTest, TheCaptureRigHasItsCameraAndRoots) {
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->makeUpRoot.Get(), nullptr);
    EXPECT_NE(rig->shareContent.Get(), nullptr);
    EXPECT_NE(rig->codeContent.Get(), nullptr);
    ASSERT_NE(rig->GetGameObject()->GetComponentInChildren<platform::ui::Camera>(true), nullptr);
    EXPECT_NE(rig->GetHeadTool(), nullptr);
    const auto picture = rig->TakeScreenshot(480, 400);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 480);
}

} // namespace
} // namespace orvel::test
