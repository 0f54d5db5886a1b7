/*
 * Converts looks to and from text, lends pooled figures to panels and captures look pictures. The
 * pool source and the list of recent pictures are function-local statics shared by the whole
 * program. A captured picture goes into that list, and its name is enough to find it again until
 * newer ones push it out.
 */
#include "liveops/makeup_battle/looks/BattleLooks.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <deque>

namespace orvel::liveops::makeup_battle {

namespace {

using meta::makeup::looks::CaptureTool;
using meta::makeup::looks::MakeUpTool;
using meta::makeup::looks::MakeUpToolManager;

std::function<MakeUpToolManager*()>& Pool() {
    static std::function<MakeUpToolManager*()> pool;
    return pool;
}

std::deque<std::shared_ptr<platform::render::Texture2D>>& Kept() {
    static std::deque<std::shared_ptr<platform::render::Texture2D>> kept;
    return kept;
}

} // namespace

std::string LookText(std::span<const int32_t> items) {
    std::string text;
    for (const int32_t id : items) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(id);
    }
    return text;
}

std::vector<int32_t> ParseLookText(std::string_view text) {
    return MakeUpTool::ParseAvatar(text);
}

void DressFigure(MakeUpTool* figure, std::span<const int32_t> items) {
    if (figure != nullptr) {
        figure->SetAvatar(items);
    }
}

void SetFigurePool(std::function<MakeUpToolManager*()> pool) {
    Pool() = std::move(pool);
}

MakeUpToolManager* FigurePool() {
    // The first call fetches the stored function, the second runs it, so the pool is looked up
    // anew each time.
    return Pool() ? Pool()() : nullptr;
}

bool BattleFigure::Borrow(platform::GameObject* slot, std::string_view panelName) {
    // Tested before pool and slot, so a figure already held counts as success even if either is
    // now null.
    if (m_object.Get() != nullptr) {
        return true;
    }
    MakeUpToolManager* pool = FigurePool();
    if (pool == nullptr || slot == nullptr) {
        return false;
    }
    platform::GameObject* tool = pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(slot), panelName);
    if (tool == nullptr) {
        platform::log::Warning("[MakeUpBattle] {}: every make-up tool is lent, the figure is not shown", panelName);
        return false;
    }
    m_object = tool;
    return true;
}

MakeUpTool* BattleFigure::Tool() const {
    platform::GameObject* object = m_object.Get();
    return object != nullptr ? object->GetComponent<MakeUpTool>() : nullptr;
}

void BattleFigure::Return() {
    platform::GameObject* object = m_object.Get();
    if (object != nullptr) {
        // Without a pool there is nobody to hand the tool to, but the reference is dropped all the
        // same, so Borrow can start afresh.
        if (MakeUpToolManager* pool = FigurePool()) {
            pool->ReturnObjectToPool(object);
        }
    }
    m_object = nullptr;
}

LookPicture CaptureLookPicture(std::span<const int32_t> items) {
    CaptureTool* rig = CaptureTool::Instance();
    platform::ui::UISystem* system = platform::ui::UISystem::Current();
    if (rig == nullptr || system == nullptr) {
        platform::log::Warning("[MakeUpBattle] no capture rig: the look picture is not drawn");
        return {};
    }
    if (MakeUpTool* figure = rig->GetMakeUpTool()) {
        DressFigure(figure, items);
    }
    const platform::ui::Vector2 screen = system->GetScreenSize();
    // A screen 1080 wide gives 540 - 500 = 40. Below 1000 the left edge turns negative: 750 gives
    // 375 - 500 = -125.
    const float x = static_cast<float>(static_cast<int>(screen.x) / 2 - kLookPictureWidth / 2);
    std::shared_ptr<platform::render::Texture2D> picture =
        rig->CaptureScreen({x, 0.0f, static_cast<float>(kLookPictureWidth), screen.y}, "");
    // Closed before the picture is tested, so a failed capture does not leave the rig open.
    rig->CloseCapture();
    if (picture == nullptr) {
        return {};
    }
    // Drawn by name: the renderer's copy is the one kept (read back should anything ask for the pixels).
    picture->ReleasePixels();
    auto& kept = Kept();
    kept.push_back(picture);
    // The newest is at the back: a ninth picture drops the first. Its address then finds nothing
    // here, though a holder of the shared pointer still keeps the texture alive.
    while (kept.size() > kKeptPictures) {
        kept.pop_front();
    }
    return {.texture = picture, .address = picture->Name()};
}

std::shared_ptr<platform::render::Texture2D> KeptLookPicture(std::string_view address) {
    const auto& kept = Kept();
    const auto it =
        std::find_if(kept.begin(), kept.end(), [&](const auto& picture) { return picture->Name() == address; });
    return it != kept.end() ? *it : nullptr;
}

} // namespace orvel::liveops::makeup_battle
