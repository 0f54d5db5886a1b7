// Sprite masks in the world draw order: renderers that interact with masks are drawn in mask layers made
// of the masks of their camera that overlap them (a custom range narrows a mask to some sorting orders);
// neighbours under the same masks share one layer, and a renderer outside every mask it does not touch is
// drawn as it is.

#include "UITestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/SpriteMask.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::render::DrawCommandType;
using platform::render::DrawList;
using platform::render::MaskMode;
using namespace platform::ui;
using ::testing::ElementsAre;

class SpriteMaskTest : public UITest {
protected:
    SpriteMaskTest() : UITest(Vector2{400, 800}) {
        GameObject* cameraObject = Scene().CreateObject("BoardCamera");
        cameraObject->AddComponent<Transform>()->SetLocalPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->SetOrthographicSize(4); // 100 px a unit
    }
    WorldRenderer* Chip(const std::string& name, Vector2 at, int order, SpriteMaskInteraction interaction) {
        GameObject* object = Scene().CreateObject(name);
        object->AddComponent<Transform>()->SetLocalPosition({at.x, at.y, 0});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        auto sprite = std::make_shared<Sprite>(*Sprite::Create("Chips/" + name));
        sprite->name = name;
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(order);
        renderer->SetMaskInteraction(interaction);
        return renderer;
    }
    SpriteMask* Mask(Vector2 at, Vector2 size) {
        GameObject* object = Scene().CreateObject("Mask");
        object->AddComponent<Transform>()->SetLocalPosition({at.x, at.y, 0});
        auto* mask = object->AddComponent<SpriteMask>();
        mask->SetSprite(Sprite::Create("Masks/Square"));
        mask->SetSize(size);
        mask->SetSortingOrder(-50);
        return mask;
    }
    // Sprites by name, mask layers as "in:n" / "out:n" (n shapes) and their ends.
    std::vector<std::string> Drawn() {
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        std::vector<std::string> out;
        for (const auto& c : m_list.Commands()) {
            if (c.type == DrawCommandType::Sprite) {
                out.push_back(std::string(m_list.Chars(c.label)));
            } else if (c.type == DrawCommandType::BeginMask) {
                out.push_back((c.maskMode == MaskMode::VisibleInside ? "in:" : "out:") + std::to_string(c.masks.count));
            } else if (c.type == DrawCommandType::EndLayer) {
                out.push_back("end");
            }
        }
        return out;
    }
    DrawList m_list;
};

TEST_F(SpriteMaskTest, MaskedRenderersShareLayersOfTheMasksOverThem) {
    using I = SpriteMaskInteraction;
    Mask({0, 0}, {2, 1});                            // x -1 .. 1
    Mask({0.5f, 0}, {1, 1});                         // x 0 .. 1
    Chip("a", {-0.5f, 0}, 1, I::VisibleOutsideMask); // under the first mask only
    Chip("b", {-0.6f, 0}, 2, I::VisibleOutsideMask); // the same: the same layer
    Chip("c", {0.5f, 0}, 3, I::VisibleOutsideMask);  // under both
    Chip("d", {0, 0}, 4, I::None);
    Chip("e", {3, 0}, 5, I::VisibleOutsideMask); // touches no mask: drawn as it is
    Chip("f", {3, 0}, 6, I::VisibleInsideMask);  // inside no mask: a layer that keeps nothing
    Chip("g", {0, 0}, 7, I::VisibleInsideMask);
    EXPECT_THAT(Drawn(), ElementsAre("out:1", "a", "b", "end", "out:2", "c", "end", "d", "e", "in:0", "f", "end",
                                     "in:2", "g", "end"));
}

TEST_F(SpriteMaskTest, ACustomRangeActsOnItsSortingOrdersOnly) {
    using I = SpriteMaskInteraction;
    SpriteMask* mask = Mask({0, 0}, {2, 2});
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(1);
    mask->SetFrontSortingOrder(3);
    Chip("below", {0, 0}, 1, I::VisibleOutsideMask);
    Chip("first", {0, 0}, 2, I::VisibleOutsideMask);
    Chip("last", {0, 0}, 3, I::VisibleOutsideMask);
    Chip("above", {0, 0}, 4, I::VisibleOutsideMask);
    EXPECT_THAT(Drawn(), ElementsAre("below", "out:1", "first", "last", "end", "above"));
    // The shape is the mask's box on screen (render pixels, y down).
    const platform::render::DrawCommand* begin = nullptr;
    for (const auto& c : m_list.Commands()) {
        if (c.type == DrawCommandType::BeginMask && begin == nullptr) {
            begin = &c;
        }
    }
    ASSERT_NE(begin, nullptr);
    const auto shapes = m_list.Masks(begin->masks);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].rect.x, 100.0f);
    EXPECT_EQ(shapes[0].rect.y, 300.0f);
    EXPECT_EQ(shapes[0].rect.w, 200.0f);
    EXPECT_EQ(shapes[0].rect.h, 200.0f);
}

} // namespace
} // namespace orvel::test
