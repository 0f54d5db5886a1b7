/*
 * Builds a full-screen figure preview under the given parent, then polls at the end of each frame
 * until a pool exists to lend it a tool. Open lays out the root, backdrop and slot and installs
 * the polling hook. TryShow dresses the borrowed tool, logs how many items got a layer and passes
 * the same look to Capture, which draws it again on the capture rig's own figure. The destructor
 * takes down whatever of this was reached.
 */
#include "app/makeup/MakeUpDebugEntry.h"

#include "meta/composition/MakeUpComposition.h"
#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"

namespace orvel::app {

using meta::composition::MakeUpComposition;

namespace {

// Anchors on the parent's two opposite corners with zero offsets make the rect cover the parent at
// whatever size it has.
platform::ui::RectTransform* Stretched(platform::GameObject* object) {
    auto* rect = object->AddComponent<platform::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

} // namespace

std::unique_ptr<MakeUpDebugEntry> MakeUpDebugEntry::Open(MakeUpDebugOptions options) {
    std::unique_ptr<MakeUpDebugEntry> entry(new MakeUpDebugEntry(std::move(options)));
    platform::Scene& scene = entry->m_options.engine.GetScene();
    platform::GameObject* root = scene.CreateObject(kPanelName, entry->m_options.parent);
    Stretched(root);
    platform::GameObject* backdrop = scene.CreateObject("Backdrop", root);
    Stretched(backdrop);
    auto* image = backdrop->AddComponent<platform::ui::Image>();
    if (platform::ui::UISystem* ui = platform::ui::UISystem::Current()) {
        image->SetSprite(ui->ResolveSprite(kBackdrop));
    }
    image->SetRaycastTarget(false);
    // The tool's figure (400 x 1000) scaled up, standing a little above the bottom edge; a lent tool is
    // placed at its slot's pivot, the centre.
    platform::GameObject* slot = scene.CreateObject("Figure", root);
    auto* slotRect = slot->AddComponent<platform::ui::RectTransform>();
    slotRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    slotRect->SetSizeDelta({400.0f, 1000.0f});
    // The slot's centre sits 500 * 1.6 + 60 = 860 above the bottom edge. Half the scaled figure is
    // 800 high, so its lower end stands 60 above the edge.
    slotRect->SetAnchoredPosition({0.0f, 500.0f * kFigureScale + 60.0f});
    slotRect->SetLocalScale({kFigureScale, kFigureScale, 1.0f});
    entry->m_root = root;
    entry->m_slot = slot;
    // The hook keeps a plain pointer: the entry stays at one heap address when its unique_ptr
    // moves, and the destructor removes a hook still installed.
    MakeUpDebugEntry* self = entry.get();
    entry->m_hook = entry->m_options.engine.AddFrameHook(platform::FramePhase::EndOfFrame, [self] {
        if (self->m_hook != 0 && self->TryShow()) {
            self->m_options.engine.RemoveFrameHook(self->m_hook);
            self->m_hook = 0;
        }
    });
    return entry;
}

bool MakeUpDebugEntry::TryShow() {
    meta::makeup::looks::MakeUpToolManager* pool = MakeUpComposition::Pool();
    platform::GameObject* slot = m_slot.Get();
    if (pool == nullptr || slot == nullptr) {
        // No pool yet gives false, so the next frame tries again; a slot that is gone gives true,
        // which ends the polling. The failures below return true as well, so each is logged once
        // and not every frame.
        return slot == nullptr;
    }
    platform::GameObject* tool = pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(slot), kPanelName);
    if (tool == nullptr) {
        platform::log::Error("[MakeUp] --makeup: no make-up tool to draw with");
        return true;
    }
    // Kept before the component check, so that a tool without a MakeUpTool still goes back to the
    // pool.
    m_tool = tool;
    const std::string look = m_options.look == "default" ? std::string() : m_options.look;
    auto* makeUpTool = tool->GetComponent<meta::makeup::looks::MakeUpTool>();
    if (makeUpTool == nullptr) {
        platform::log::Error("[MakeUp] --makeup: the tool template has no MakeUpTool");
        return true;
    }
    makeUpTool->SetAvatar(look);
    const std::vector<int32_t> items = meta::makeup::looks::MakeUpTool::ParseAvatar(
        look.empty() ? meta::makeup::looks::MakeUpTool::DefaultAvatar() : look);
    size_t drawn = 0;
    for (const int32_t id : items) {
        const auto* event = meta::makeup::looks::LooksServices::LookOfItem(id);
        // An item counts when its look is known and the tool holds a layer for that look's event
        // key: three ids with one unknown log at most "2 of 3".
        drawn += event != nullptr && makeUpTool->Layer(event->eventkey()) != nullptr ? 1 : 0;
    }
    platform::log::Info("[MakeUp] --makeup {}: {} of {} items drawn", look.empty() ? "default" : look, drawn,
                        items.size());
    Capture(look);
    return true;
}

void MakeUpDebugEntry::Capture(const std::string& look) {
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    meta::makeup::looks::MakeUpTool* figure = rig != nullptr ? rig->GetMakeUpTool() : nullptr;
    if (figure == nullptr) {
        return;
    }
    figure->SetAvatar(look);
    // 240 x 600 is 0.6 of the 400 x 1000 figure both ways, so its proportions hold.
    const std::shared_ptr<platform::render::Texture2D> picture = rig->TakeScreenshot(240, 600);
    if (picture == nullptr) {
        platform::log::Error("[MakeUp] the capture rig drew no picture");
        return;
    }
    size_t drawn = 0;
    for (const uint32_t argb : picture->GetPixels()) {
        // The top byte is alpha; even a faintly covered pixel counts.
        drawn += (argb >> 24) != 0 ? 1 : 0;
    }
    // Whole percent, rounded down: 45000 of 144000 pixels log as 31.
    platform::log::Info("[MakeUp] capture {} x {}: {} % drawn", picture->Width(), picture->Height(),
                        drawn * 100 / picture->GetPixels().size());
    if (!m_options.dataFolder.empty()) {
        picture->WritePngFile(m_options.dataFolder, "makeup_capture.png");
    }
}

MakeUpDebugEntry::~MakeUpDebugEntry() {
    if (m_hook != 0) {
        m_options.engine.RemoveFrameHook(m_hook);
    }
    // The tool goes back before the root is destroyed, because it was placed under the root's slot
    // and would otherwise go with it.
    if (meta::makeup::looks::MakeUpToolManager* pool = MakeUpComposition::Pool(); pool != nullptr && m_tool.Get()) {
        pool->ReturnObjectToPool(m_tool.Get());
    }
    if (platform::GameObject* root = m_root.Get()) {
        platform::Destroy(root);
    }
}

} // namespace orvel::app
