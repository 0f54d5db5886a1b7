// The room title panel "UI_plot_04" from the built asset folder: it names the room in its text and its
// shadow, stays for its opening animation, then closes itself; its task ends when the opening has ended.

#include "meta/rooms/RoomTypes.h"
#include "meta/rooms/UIKxRoomText.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"

#include "PBKxTask.pb.h"

#include <gtest/gtest.h>

#include <any>

namespace orvel::test {
namespace {

using meta::rooms::UIKxRoomText;

// Everything here advances by frames alone: the panel's loading, its opening and its closing are
// watched through RunFrame calls with no real waiting.
TEST(RoomTitleTest, TheTitleNamesTheRoomForItsOpeningThenCloses) {
    platform::Engine engine;
    platform::ui::UISystem ui(engine, {.screenSize = {1080.0f, 1920.0f}});
    ui::RegisterFrameworkTypes();
    meta::rooms::RegisterRoomTypes();
    platform::assets::AssetCatalog catalog({.assetFolder = std::string(ORVEL_BINARY_DIR) + "/assets"});
    ASSERT_TRUE(catalog.Initialize());
    catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(catalog));
    // Loads are finished from inside the frame loop. The hook holds the catalog by reference, so
    // no frame may run once the catalog is gone.
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&catalog] { catalog.Pump(); });
    platform::GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<platform::ui::RectTransform>();
    canvas->AddComponent<platform::ui::Canvas>();
    ui::UIManager panels({.catalog = &catalog, .root = canvas, .canvas = canvas});

    ::Orvel::Match3::Config::PBKxRoom room;
    room.set_id(16);
    room.set_name("Room_Name_16");
    // A valid handle tells that the open was accepted, not that the panel exists; the loop below
    // polls for the object.
    ASSERT_TRUE(panels.Open(UIKxRoomText::kPanelName, std::any(room)).IsValid());
    UIKxRoomText* title = nullptr;
    for (int frame = 0; frame < 10 && title == nullptr; ++frame) {
        engine.RunFrame();
        title = panels.Get<UIKxRoomText>(UIKxRoomText::kPanelName);
    }
    ASSERT_NE(title, nullptr);
    // Taken while the panel is alive, because the panel is gone by the last checks and title must
    // not be used there.
    const platform::Task<void> shown = title->Task();
    for (const char* name : {"Root/Name", "Root/NameShadow"}) {
        platform::GameObject* object = title->GetGameObject()->Find(name);
        ASSERT_NE(object, nullptr) << name;
        // The key is compared instead of the drawn text, so no string table has to be loaded.
        const auto* key = object->GetComponent<platform::ui::Text>()->GetLocalizedString();
        ASSERT_NE(key, nullptr) << name;
        EXPECT_EQ(key->TableEntryReference(), "Room_Name_16") << name;
    }
    // Shown for the opening (2 s), then it closes (0.4 s) and goes.
    for (int frame = 0; frame < 100; ++frame) {
        engine.RunFrame();
    }
    EXPECT_FALSE(shown.IsCompleted()) << "still opening";
    EXPECT_TRUE(panels.IsLoaded(UIKxRoomText::kPanelName));
    // The two counts bracket both times: 100 frames must be less than 2 s and 180 frames more than
    // 2.4 s, so a frame has to last between about 13.4 and 20 ms.
    for (int frame = 0; frame < 80; ++frame) {
        engine.RunFrame();
    }
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(panels.IsLoaded(UIKxRoomText::kPanelName)) << "closed after its opening";
}

} // namespace
} // namespace orvel::test
