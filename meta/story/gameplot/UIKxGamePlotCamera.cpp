/*
 * Runs the photo step as a chain of button presses that show and hide named children of the panel.
 * OnOpen picks the starting state from IsTaken and stores the cost in m_NeedStar, which the
 * TakephotoButton press later compares with the player's stars. That press marks the photo and
 * sets the result, and the CameraButton press then reveals share, save and next. Share and save
 * both take their picture from CaptureScreenshot, which hands the frame's sprite to the off-screen
 * rig.
 */
#include "meta/story/gameplot/UIKxGamePlotCamera.h"

#include "meta/story/gameplot/PicturePost.h"
#include "meta/story/gameplot/PlotPhotoServices.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "meta/story/pages/UIKxLackofStar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/StoryTables.h"
#include "ui/framework/FindDescendant.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <string>

namespace orvel::meta::story::gameplot {

namespace log = platform::log;

void UIKxGamePlotCamera::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGamePlotCamera>("UIKxGamePlotCamera", "UIKxGamePlot");
}

void UIKxGamePlotCamera::InitUIRefs() {
    BindButton("TakephotoButton", [this] { OnTakephotoButtonClick(); });
    BindButton("CameraButton", [this] { OnCameraButtonClick(); });
    BindButton("NextButton", [this] { OnNextButtonClick(); });
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
    BindButton("SaveButton", [this] { OnSaveButtonClick(); });
    BindButton("PlayButton", [this] { OnPlayButtonClick(); });
    BindButton("ExitButton", [this] { OnExitButtonClick(); });
    BindButton("TaskMapButton", [this] { OnTaskMapButtonClick(); });
}

void UIKxGamePlotCamera::OnOpen() {
    UIKxGamePlot::OnOpen();
    ScreenAdaptive(0);
    LoadMoneyCounter();
    // A taken photo opens directly in the state that the two presses, TakephotoButton and then
    // CameraButton, would end in.
    const bool taken = IsTaken();
    Show("TakephotoButton", !taken);
    Show("CameraButton", !taken);
    for (const std::string_view name : {"Frame", "ShareButton", "NextButton", "SaveButton"}) {
        Show(name, taken);
    }
    // These stay hidden in both states; only a press with too few stars, or a successful save,
    // brings one up.
    for (const std::string_view name : {"NeedMoneyPanel", "SavedAlbumPanel", "PlayButton", "ExitButton"}) {
        Show(name, false);
    }
    // Must be set before the two texts below are filled and before any press, because
    // OnTakephotoButtonClick compares against this same value.
    m_NeedStar = FindNeedStar();
    platform::GameObject* root = GetGameObject();
    if (platform::GameObject* button = ui::FindDescendant(root, "TakephotoButton")) {
        if (auto* text = button->GetComponentInChildren<platform::ui::Text>(true)) {
            text->SetText(std::to_string(m_NeedStar));
        }
    }
    if (platform::GameObject* panel = ui::FindDescendant(root, "NeedMoneyPanel")) {
        if (auto* text = panel->GetComponentInChildren<platform::ui::Text>(true)) {
            text->SetText(UIKxLackofStar::LackOfStarText(m_NeedStar));
        }
    }
    // A replay swaps image02 for image03. Both are looked up by their path from the panel root, so
    // moving them in the prefab makes this step do nothing.
    if (m_Replay) {
        if (platform::GameObject* image = root->Find("root/image02")) {
            image->SetActive(false);
        }
        if (platform::GameObject* image = root->Find("root/image03")) {
            image->SetActive(true);
        }
    }
}

// A replay counts as taken even without plot data. Otherwise the saved index must be positive and
// not below this step's: with 3 saved, steps 2 and 3 are taken and step 4 is not. A saved 0 means
// not taken, whatever the step's index.
bool UIKxGamePlotCamera::IsTaken() const {
    if (m_Replay) {
        return true;
    }
    if (m_PlotData == nullptr) {
        return false;
    }
    const int32_t takenAt = PlotPhotoServices::Get().photoTakenAt(m_PlotData->id());
    return takenAt > 0 && takenAt >= m_PlotIndex;
}

// Falls back to the default cost when the panel has no plot data or the task table is not loaded,
// so OnOpen has a number to show in either case.
int32_t UIKxGamePlotCamera::FindNeedStar() const {
    const ::Orvel::Match3::Config::PBKxTasks* tasks = PlotPhotoServices::Get().tasks();
    if (m_PlotData == nullptr || tasks == nullptr) {
        return kDefaultNeedStar;
    }
    return schema::config::PhotoCost(*tasks, m_PlotData->id());
}

// The counter is optional: without a catalog or the address the panel works on and only an info
// line is logged.
void UIKxGamePlotCamera::LoadMoneyCounter() {
    platform::assets::AssetCatalog* catalog = ui::LoaderServices::Catalog();
    if (catalog == nullptr || catalog->Find(kMoneyAddress) == nullptr) {
        log::Info("[PlotCamera] {}: no {}: no currency counter", UIName(), kMoneyAddress);
        return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(kMoneyAddress, GetGameObject());
    // The lambda keeps its own copy of the handle, so the load can finish after this method
    // returns. It does not use the panel itself, and it releases the handle whether or not an
    // object was made.
    handle.OnCompleted([handle, catalog]() mutable {
        if (platform::GameObject* money = handle.Result().Get()) {
            if (auto* rect = platform::ui::RectTransform::Of(money)) {
                rect->SetAnchoredPosition({360, 500});
            }
        }
        catalog->Release(handle);
    });
}

void UIKxGamePlotCamera::Show(std::string_view name, bool shown) {
    if (platform::GameObject* child = ui::FindDescendant(GetGameObject(), name)) {
        child->SetActive(shown);
    }
}

// Two animators are involved: the element named "Animator" and the one on the panel's own object.
// The element is enabled on every call, even when the trigger goes to the panel, as "clickcamera"
// does; "opencamera" goes to the element.
void UIKxGamePlotCamera::FireAnimator(std::string_view trigger, bool onPanel) {
    auto* element = GetUIRef<platform::ui::Animator>("Animator");
    if (element == nullptr) {
        if (platform::GameObject* object = ui::FindDescendant(GetGameObject(), "Animator")) {
            element = object->GetComponent<platform::ui::Animator>();
        }
    }
    if (element != nullptr) {
        element->SetEnabled(true);
    }
    platform::ui::Animator* target = onPanel ? GetGameObject()->GetComponent<platform::ui::Animator>() : element;
    if (target != nullptr) {
        target->SetTrigger(trigger);
    }
}

void UIKxGamePlotCamera::OnTakephotoButtonClick() {
    Show("TakephotoButton", false);
    // Having exactly the cost is enough: at a cost of 300, 299 stars fail and 300 pass. The
    // failing branch leaves the panel open with a false result, and PlayButton or ExitButton then
    // closes it.
    if (PlotPhotoServices::Get().stars() < m_NeedStar) {
        Show("NeedMoneyPanel", true);
        Show("PlayButton", true);
        Show("ExitButton", true);
        SetResult(false);
        return;
    }
    FireAnimator("opencamera", false);
    Show("Frame", true);
    if (m_PlotData != nullptr) {
        // Stores this step's index under the plot id, the pair IsTaken reads when the step is
        // opened again.
        PlotPhotoServices::Get().markPhotoTaken(m_PlotData->id(), m_PlotIndex);
    }
    SetResult(true);
}

void UIKxGamePlotCamera::OnCameraButtonClick() {
    FireAnimator("clickcamera", true);
    Show("CameraButton", false);
    Show("ShareButton", true);
    Show("NextButton", true);
    Show("SaveButton", true);
}

void UIKxGamePlotCamera::OnNextButtonClick() {
    Close();
}

void UIKxGamePlotCamera::OnExitButtonClick() {
    Close();
}

void UIKxGamePlotCamera::CompleteGame() {
    Close();
}

// PlayButton is shown only after a press with too few stars, so the result is already false here
// and need not be set again.
void UIKxGamePlotCamera::OnPlayButtonClick() {
    Close();
    PlotPhotoServices::Get().openLevelStart();
}

void UIKxGamePlotCamera::OnTaskMapButtonClick() {
    // Unlike PlayButton, this button does not depend on a star check, so it sets the result
    // itself, and does so before Close so that the value is in place when the panel finishes.
    SetResult(false);
    Close();
    PlotPhotoServices::Get().openTaskMap();
}

// A missing "ScreenshotImage" does not stop the capture: the rig is then given an empty sprite.
std::unique_ptr<platform::render::Texture2D> UIKxGamePlotCamera::CaptureScreenshot() {
    platform::ui::SpritePtr sprite;
    if (platform::GameObject* object = ui::FindDescendant(GetGameObject(), "ScreenshotImage")) {
        if (auto* image = object->GetComponent<platform::ui::Image>()) {
            sprite = image->GetSprite();
        }
    }
    return UIKxGamePlotCameraScreenshot::CapturePhoto(std::move(sprite));
}

void UIKxGamePlotCamera::OnShareButtonClick() {
    StartRoutine(SharePicture([this] { return CaptureScreenshot(); }, "[PlotCamera] " + UIName() + ":"));
}

void UIKxGamePlotCamera::OnSaveButtonClick() {
    if (!SavePictureToAlbum([this] { return CaptureScreenshot(); }, "[PlotCamera] " + UIName() + ":")) {
        return;
    }
    // Without this, a second save would have its message cut short by the first routine. With
    // saves at 0 s and 0.3 s, the first would hide the panel at 0.5 s; stopping it keeps the
    // message up until 0.8 s.
    StopRoutine(m_SavedRoutine);
    m_SavedRoutine = StartRoutine(ShowSaved());
}

platform::Routine UIKxGamePlotCamera::ShowSaved() {
    Show("SavedAlbumPanel", true);
    co_await platform::RealSeconds{kSavedShowSeconds};
    Show("SavedAlbumPanel", false);
}

} // namespace orvel::meta::story::gameplot
