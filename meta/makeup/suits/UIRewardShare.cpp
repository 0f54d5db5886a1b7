/*
 * Shows the card and title of one suit and saves a picture of the panel to the album. OnOpen
 * resolves the suit id from the parameter and fills the card and the title. A save press starts
 * SaveFlow, which waits a frame and hands this panel to the screenshot rig as its capture target.
 * SetupCapture then prepares a copy under the rig's mount, so the panel on screen is not altered
 * for the picture.
 */
#include "meta/makeup/suits/UIRewardShare.h"

#include "meta/makeup/suits/SuitCardWidget.h"
#include "meta/makeup/suits/UISuitDetailPanel.h"
#include "meta/story/gameplot/PicturePost.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FindDescendant.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

#include <any>

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using story::gameplot::UIKxGamePlotCameraScreenshot;

void UIRewardShare::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIRewardShare>("UIRewardShare", "UIBase");
}

void UIRewardShare::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseBtn", [this] { Close(); });
    BindButton("SaveBtn", [this] { OnSaveBtnClick(); });
}

void UIRewardShare::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // Declared outside the branches because `param` may point at it until the function ends. A
    // bare int32_t is accepted as the suit id.
    OpenParam plain;
    if (param == nullptr) {
        if (const auto* id = std::any_cast<int32_t>(&Param())) {
            plain.SuitId = *id;
            param = &plain;
        } else if (!Param().has_value()) {
            plain.SuitId = FirstSuitId(); // `orvel --open` gives no parameter: the first suit shows
            param = &plain;
        }
    }
    // Still null only when a parameter was given and it is neither an OpenParam nor an int32_t.
    if (param == nullptr) {
        return;
    }
    if (auto* card = GetUIRef<SuitCardWidget>("SuitItem")) {
        card->Init(param->SuitId, true, UIName());
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    auto* title = GetUIRef<platform::ui::Text>("Title");
    // The card is already filled by now; without the table or the title only the naming is
    // skipped.
    if (suits == nullptr || title == nullptr) {
        return;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        if (suit.id() == param->SuitId) {
            // The titled form names the suit in its variable (a text of the title's own table); the
            // authored title has no variable, so an unknown suit leaves it as it is.
            platform::l10n::LocalizedString named{std::string(kTitleTable), std::string(kTitleKey)};
            if (const platform::l10n::LocalizedString* authored = title->GetLocalizedString()) {
                // Starting from the authored binding keeps whatever else it holds; only its entry
                // and the suit variable change.
                named = *authored;
                named.SetTableEntryReference(std::string(kTitleKey));
            }
            named.SetVariable(kTitleVariable, platform::l10n::LocalizedString::Nested{"", suit.name()});
            title->SetLocalizedString(named);
            break;
        }
    }
}

// Needs the rig's mount root; without it nothing is copied. Everything below the copy step changes
// the copy or the rig's camera, while the live panel is only read.
void UIRewardShare::SetupCapture(UIKxGamePlotCameraScreenshot& captureTool) {
    platform::GameObject* mount = captureTool.mountRoot.Get();
    if (mount == nullptr) {
        log::Error("[UIRewardShare] the rig has no mount root: nothing to draw");
        return;
    }
    // On the layer the rig's camera draws (the mount root's).
    platform::GameObject* copy = story::gameplot::CopyForCapture(*GetGameObject(), *mount, mount->GetLayer());
    if (copy == nullptr) {
        return;
    }
    // A copy binds the title's table entry but not its variable: it takes the title's whole binding.
    auto* title = GetUIRef<platform::ui::Text>("Title");
    // The copy's title is looked up by the name of the live title's object, so the two must keep
    // the same name.
    platform::GameObject* copiedTitle =
        title != nullptr ? ui::FindDescendant(copy, title->GetGameObject()->GetName()) : nullptr;
    if (auto* copied = copiedTitle != nullptr ? copiedTitle->GetComponent<platform::ui::Text>() : nullptr;
        copied != nullptr && title->GetLocalizedString() != nullptr) {
        copied->SetLocalizedString(*title->GetLocalizedString());
    }
    if (platform::GameObject* save = ui::FindDescendant(copy, "SaveBtn")) {
        // Hidden on the copy alone, so the button on screen stays usable.
        save->SetActive(false);
    }
    if (auto* rect = platform::ui::RectTransform::Of(copy)) {
        // With both anchors on the same point, the size delta is the size itself: the copy becomes
        // 2532 x 1170 whatever the mount measures. Matching centre anchors and pivot with a zero
        // position put it in the middle of the mount.
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({kCaptureWidth, kCaptureHeight});
    }
    if (platform::ui::Camera* camera = captureTool.m_Camera.Get()) {
        // The orthographic size is half the visible height, so 560 covers 1120 units. At scale 1
        // the copy's 1170 overfills a centred view by 25 units at the top and at the bottom.
        camera->SetOrthographicSize(kCaptureOrthographicSize);
    }
}

void UIRewardShare::OnSaveBtnClick() {
    // Nothing waits for an earlier save, so two quick presses run two flows.
    StartRoutine(SaveFlow());
}

platform::Routine UIRewardShare::SaveFlow() {
    co_await platform::NextFrame{}; // the end of the current frame: the panel has its layout
    // The drawing is passed as a function, and its outcome comes back as a single bool that picks
    // the toast.
    const bool saved = story::gameplot::SavePictureToAlbum(
        [this] { return UIKxGamePlotCameraScreenshot::GenerateAchievementScreenshot(*this); }, "[UIRewardShare]");
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", saved ? "Save_Success" : "Save_Fail"));
    }
    // Counts failed saves too, and those that ended without a manager to show the toast.
    ++m_SavesEnded;
}

} // namespace orvel::meta::makeup::suits
