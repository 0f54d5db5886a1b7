/*
 * Runs a photo screen as two button states: framing, with the camera button showing, and result,
 * with save, share and next in its place. OnOpen puts the panel into the first state and dresses
 * the character; OnCameraButtonClick moves it to the second and nothing here but another OnOpen
 * goes back. Saving and sharing both hand Capture to shared helpers as a callback, and the
 * screenshot rig in turn calls SetupCapture to receive a copy of the content. Widgets are looked
 * up by name at each use, so a missing one is skipped or logged.
 */
#include "meta/rooms/glam/selfie/UIGlamRoomSelfie.h"

#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/story/gameplot/PicturePost.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Image.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <vector>

namespace orvel::meta::rooms::glam::selfie {

namespace log = platform::log;
using story::gameplot::UIKxGamePlotCameraScreenshot;

void UIGlamRoomSelfie::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGlamRoomSelfie>("UIGlamRoomSelfie", "UIBase");
}

void UIGlamRoomSelfie::InitUIRefs() {
    // The handlers are bound once per panel object, so opening the same panel again does not add a
    // second set.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CameraButton", [this] { OnCameraButtonClick(); });
    BindButton("NextButton", [this] { Close(); });
    BindButton("ExitButton", [this] { Close(); });
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
    BindButton("SaveButton", [this] { OnSaveButtonClick(); });
}

void UIGlamRoomSelfie::Show(std::string_view name, bool shown) {
    // A name may be bound to a whole object or to a component on one, so both lookups are tried. A
    // name bound to neither is ignored silently.
    if (auto* object = GetUIRef<platform::GameObject>(name)) {
        object->SetActive(shown);
    } else if (auto* part = GetUIRef<platform::Component>(name)) {
        part->GetGameObject()->SetActive(shown);
    }
}

void UIGlamRoomSelfie::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The state is set in full at each open, because an earlier visit may have ended after the
    // camera click with these buttons swapped, or while "SavedAlbumPanel" was still up.
    for (const std::string_view name : {"Frame", "CameraButton", "ExitButton"}) {
        Show(name, true);
    }
    for (const std::string_view name : {"ShareButton", "NextButton", "SaveButton", "SavedAlbumPanel"}) {
        Show(name, false);
    }
    auto* tool = GetUIRef<makeup::looks::MakeUpTool>("makeuptool");
    const player::PlayerData* player = ui::UIServices::Player();
    // This check comes after the buttons are arranged, so a panel without a character can still be
    // left through "ExitButton".
    if (tool == nullptr) {
        log::Error("[UIGlamRoomSelfie] the asset has no \"makeuptool\": no character");
        return;
    }
    // Without save data the list stays empty and SetAvatar still runs with it.
    std::vector<int32_t> look;
    if (player != nullptr && player->Data() != nullptr) {
        look.assign(player->Data()->playermakeupitems().begin(), player->Data()->playermakeupitems().end());
    }
    tool->SetAvatar(look);
}

void UIGlamRoomSelfie::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log: the save button takes the camera button's place.
    platform::GameObject* camera = GetUIRef<platform::GameObject>("CameraButton");
    if (camera == nullptr) {
        if (auto* part = GetUIRef<platform::Component>("CameraButton")) {
            camera = part->GetGameObject();
        }
    }
    if (camera != nullptr) {
        log::Info("[UI] selfie shown, camera {}", platform::ui::WindowPosition(*camera));
    }
}

void UIGlamRoomSelfie::OnCameraButtonClick() {
    auto* flash = GetUIRef<platform::ui::Animator>("Animator");
    // The flash animator is enabled before its trigger is set further down; the order matters
    // because the trigger is meant for an animator that is already running.
    if (flash != nullptr) {
        flash->SetEnabled(true);
    }
    // The panel's own animator takes the pose; the flash plays on the enabled element as well.
    if (auto* own = GetGameObject()->GetComponent<platform::ui::Animator>()) {
        own->SetTrigger("clickcamera");
    }
    if (flash != nullptr) {
        flash->SetTrigger("clickcamera");
    }
    Show("CameraButton", false);
    for (const std::string_view name : {"ShareButton", "NextButton", "SaveButton"}) {
        Show(name, true);
    }
}

std::unique_ptr<platform::render::Texture2D> UIGlamRoomSelfie::Capture() {
    return UIKxGamePlotCameraScreenshot::GenerateScreenshot(*this);
}

void UIGlamRoomSelfie::SetupCapture(UIKxGamePlotCameraScreenshot& captureTool) {
    auto* content = GetUIRef<platform::GameObject>("ScreenshotContent");
    // The rig's background serves as the anchor for the copy, so both it and the content must
    // exist before anything is copied.
    platform::ui::Image* bg = captureTool.m_Bg.Get();
    if (content == nullptr || bg == nullptr) {
        log::Error("[UIGlamRoomSelfie] no \"ScreenshotContent\" or no rig background: nothing to draw");
        return;
    }
    platform::GameObject* copy =
        story::gameplot::CopyForCapture(*content, *bg->GetGameObject(), makeup::looks::CaptureTool::kCaptureLayer);
    if (copy == nullptr) {
        return;
    }
    copy->SetActive(true);
    copy->SetAsFirstSibling();
    // The rig's canvas is the picture's size in its units: the copy is centred and scaled to its width.
    if (auto* rect = platform::ui::RectTransform::Of(copy)) {
        const float width = rect->GetSizeDelta().x;
        // One factor serves x and y, so the proportions hold. With a picture 2048 wide, content
        // 1024 wide gets scale 2 and content 4096 wide gets 0.5. A width of zero or less falls
        // back to 1, which avoids dividing by zero.
        const float scale = width > 0.0f ? static_cast<float>(UIKxGamePlotCameraScreenshot::kWidth) / width : 1.0f;
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({scale, scale, 1});
    }
}

void UIGlamRoomSelfie::OnSaveButtonClick() {
    // The "saved" notice depends on this result: a refused save returns here and leaves a notice
    // from an earlier save untouched.
    if (!story::gameplot::SavePictureToAlbum([this] { return Capture(); }, "[UIGlamRoomSelfie]")) {
        return;
    }
    // The previous notice's routine is stopped first, or its hide would cut the new notice short.
    // With two saves 0.3 s apart, the old routine would hide the panel 0.2 s after the second;
    // stopped, the panel stays for the full 0.5 s.
    StopRoutine(m_SavedRoutine);
    m_SavedRoutine = StartRoutine(ShowSaved());
}

void UIGlamRoomSelfie::OnShareButtonClick() {
    // The handle is not kept, so a later press neither stops nor waits for a share that is already
    // going.
    StartRoutine(story::gameplot::SharePicture([this] { return Capture(); }, "[UIGlamRoomSelfie]"));
}

platform::Routine UIGlamRoomSelfie::ShowSaved() {
    Show("SavedAlbumPanel", true);
    // If the routine is stopped during this wait, the hide below does not run. OnSaveButtonClick
    // relies on its next ShowSaved, and a reopened panel on OnOpen, to settle the notice.
    co_await platform::RealSeconds{kSavedShowSeconds};
    Show("SavedAlbumPanel", false);
}

} // namespace orvel::meta::rooms::glam::selfie
