/*
 * Runs the pop-up for a completed collection group and the label on its share button. Opening
 * stores the group's type and id from the parameter, then fills either the suit or the room branch
 * with clones of a hidden template; the label and the share reward later use the same stored pair.
 * Saving and sharing run as routines that wait a frame, take a picture from a copy of the panel
 * mounted on a capture rig, and end in a tip. The label and the pop-up meet through the
 * achievement controller: one listens to its reward event, the other reports a successful share to
 * it.
 */
#include "profile/achievement/UIAchievementComplete.h"

#include "meta/story/gameplot/PicturePost.h"
#include "meta/story/gameplot/UIKxGamePlotCameraScreenshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/achievement/UIAchievementItems.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FindDescendant.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/Texture2DLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"

#include <fmt/format.h>

namespace orvel::profile::achievement {

namespace log = platform::log;
using platform::GameObject;
using ui::SetActive;

namespace {

constexpr std::string_view kTag = "[UIAchievementComplete]";

// Looked up anew on each call and null while there is no player, so callers check the result
// before use.
AchievementController* PlayerAchievements() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? AchievementController::Of(*player) : nullptr;
}

// A clone of a template under the template's parent, shown, at scale 1, position 0 and no rotation.
GameObject* CloneAtOrigin(GameObject& proto) {
    GameObject* copy = ui::UIHelper::ElemGenerator(proto);
    if (auto* rect = copy != nullptr ? platform::ui::RectTransform::Of(copy) : nullptr) {
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
    return copy;
}

} // namespace

// --- share button label ---

void UIAchievementShareButtonWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementShareButtonWidget>("UIAchievementShareButtonWidget",
                                                                              "UIWidget");
}

// Can be called again for another group: the stored type and id change, while the first
// subscription is kept and not doubled.
void UIAchievementShareButtonWidget::Init(EAchievementType type, int32_t id) {
    m_AchievementType = type;
    m_AchievementId = id;
    ui::SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("DiamondNum")),
                fmt::format("{}", AchievementController::ShareRewardDiamond));
    UpdateText();
    AchievementController* controller = PlayerAchievements();
    if (controller != nullptr && m_Subscribed == nullptr) {
        m_Subscribed = controller;
        // The handler compares with the members, not with this call's arguments, so after a second
        // Init it follows the new group. Events for other groups are ignored.
        m_Subscription = controller->OnGetShareRewardEvent.Subscribe([this](EAchievementType t, int32_t groupId) {
            if (t == m_AchievementType && groupId == m_AchievementId) {
                UpdateText();
            }
        });
    }
}

// Without a controller the group counts as not shared, so the diamond reward is shown. The two
// objects always get opposite states.
void UIAchievementShareButtonWidget::UpdateText() {
    AchievementController* controller = PlayerAchievements();
    const bool shared = controller != nullptr && controller->HasGetShareReward(m_AchievementType, m_AchievementId);
    SetActive(ui::RefObject(*this, "DiamondGameObject"), !shared);
    SetActive(ui::RefObject(*this, "ShareTextGameObject"), shared);
}

// The handler captures this, so the subscription has to end with the widget. Clearing m_Subscribed
// lets a later Init subscribe again.
void UIAchievementShareButtonWidget::OnDestroy() {
    m_Subscription.Reset();
    m_Subscribed = nullptr;
}

// --- pop-up ---

void UIAchievementComplete::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementComplete>(std::string(kClassName), "UIBase");
}

void UIAchievementComplete::InitUIRefs() {
    // OnOpen calls this on every opening; the flag keeps a reopened panel from binding its
    // handlers twice, which could start two saves from one tap.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
    BindButton("SaveButton", [this] { OnSaveButtonClick(); });
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    // "Tap to continue": a tap beside the content closes too.
    BindButton("Background", [this] { OnCloseButtonClick(); });
}

void UIAchievementComplete::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null instead of throwing when the parameter is missing or
    // is not exactly an OpenParam. The panel then stays open with its content unfilled.
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param == nullptr) {
        log::Error("{} opened without its parameter", kTag);
        return;
    }
    m_AchievemenetType = param->AchievementType;
    m_AchievementId = param->Data.Id;
    const bool suits = m_AchievemenetType == EAchievementType::Suit;
    SetActive(ui::RefObject(*this, "SuitRoot"), suits);
    // The switch acts on the template's parent, which also holds the clones. RoomItem itself is a
    // template that InitRooms hides, so showing it here would be no use.
    GameObject* roomItem = ui::RefObject(*this, "RoomItem");
    SetActive(roomItem != nullptr ? roomItem->GetParent() : nullptr, !suits);
    if (suits) {
        InitSuits(param->Data.GroupContent);
    } else {
        std::vector<std::string> pictures;
        shell::ConfigManager* configs = ui::UIServices::Configs();
        // The parameter's GroupContent serves the suits; room pictures come from the config row
        // with the group's id. Without configs or a matching row the list stays empty, and
        // InitRooms still runs to hide what an earlier opening left.
        if (const auto* rooms = configs != nullptr ? configs->Get<cfg::PBAchievementRoomGroups>() : nullptr) {
            for (const cfg::PBAchievementRoomGroup& row : rooms->room_groups()) {
                if (row.id() == m_AchievementId) {
                    pictures.assign(row.end_pic().begin(), row.end_pic().end());
                    break;
                }
            }
        }
        InitRooms(pictures);
    }
    InitTitle(param->Data);
    // Comes after the type and id are stored, since the label looks up the reward state for
    // exactly this pair.
    if (auto* label = GetUIRef<UIAchievementShareButtonWidget>("ShareButtonWidget")) {
        label->Init(m_AchievemenetType, m_AchievementId);
    }
}

void UIAchievementComplete::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    auto* close = GetUIRef<platform::ui::Button>("CloseButton");
    log::Info("[UI] collection complete shown: group {}, close {}", m_AchievementId,
              close != nullptr ? platform::ui::WindowPosition(*close->GetGameObject()) : std::string("off screen"));
}

void UIAchievementComplete::InitSuits(const std::vector<int32_t>& suits) {
    auto* proto = GetUIRef<UIAchievementSuitItemWidget>("SuitItem");
    if (proto == nullptr) {
        return;
    }
    // Clones of an earlier opening sit under the same parent, so the children are hidden before
    // new ones are made. The template is hidden as well and serves just as the source for
    // CloneAtOrigin.
    proto->GetGameObject()->SetActive(false);
    ui::UIHelper::HideAllChild(*proto->GetGameObject()->GetParent());
    for (int32_t suit : suits) {
        if (GameObject* copy = CloneAtOrigin(*proto->GetGameObject())) {
            if (auto* item = copy->GetComponent<UIAchievementSuitItemWidget>()) {
                // Suits here count as completed, which hides the item's shop button and its
                // where-to-get text. The panel's name goes along to the request for a pooled
                // figure.
                item->Init(suit, true, UIName());
            }
        }
    }
}

void UIAchievementComplete::InitRooms(const std::vector<std::string>& pictures) {
    GameObject* proto = ui::RefObject(*this, "RoomItem");
    if (proto == nullptr) {
        return;
    }
    proto->SetActive(false);
    ui::UIHelper::HideAllChild(*proto->GetParent());
    for (const std::string& picture : pictures) {
        GameObject* copy = CloneAtOrigin(*proto);
        // A failed clone or one without a "Scene" child passes null, which LoadRoomPicture
        // ignores, so the remaining pictures still load.
        LoadRoomPicture(copy != nullptr ? copy->FindChild("Scene") : nullptr, picture);
    }
}

void UIAchievementComplete::InitTitle(const AchievementData& data) {
    auto* title = GetUIRef<platform::ui::Text>("Title");
    if (title == nullptr) {
        return;
    }
    // Turned off before the text is set, so that tag-like characters in a group's name show as
    // plain text.
    title->SetRichText(false);
    title->SetText(ui::Match3TextOf("UI_Achievement_Complete_Title", ui::Match3Text(data.GroupName)));
}

// Passes the pop-up itself as the capture target; SetupCapture is its side of that interface and
// puts the content on the rig. A null result means there is no picture, which ShareFlow checks.
std::unique_ptr<platform::render::Texture2D> UIAchievementComplete::CaptureScreenshot() {
    return meta::story::gameplot::UIKxGamePlotCameraScreenshot::GenerateAchievementScreenshot(*this);
}

void UIAchievementComplete::SetupCapture(meta::story::gameplot::UIKxGamePlotCameraScreenshot& captureTool) {
    GameObject* mount = captureTool.mountRoot.Get();
    if (mount == nullptr) {
        log::Error("{} the rig has no mount root: nothing to draw", kTag);
        return;
    }
    // The changes below are made to a copy on the mount's layer, so the pop-up on screen keeps its
    // buttons and its layout while the picture is taken.
    GameObject* copy = meta::story::gameplot::CopyForCapture(*GetGameObject(), *mount, mount->GetLayer());
    if (copy == nullptr) {
        return;
    }
    // Looked up by name at any depth of the copy; a name that is not found is skipped.
    for (const char* hidden : {"ShareButton", "SaveButton", "TapToContinue", "CloseButton"}) {
        if (GameObject* object = ui::FindDescendant(copy, hidden)) {
            object->SetActive(false);
        }
    }
    // With both anchors at one point the size delta is the full size, whatever the mount measures:
    // 2532 x 1170 centred on the anchor, from -1266 to 1266 across and -585 to 585 up. Stretched
    // anchors would add the delta to the parent's size instead.
    if (auto* rect = platform::ui::RectTransform::Of(copy)) {
        rect->SetLocalScale({1, 1, 1});
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({kCaptureWidth, kCaptureHeight});
    }
    if (platform::ui::Camera* camera = captureTool.m_Camera.Get()) {
        // Orthographic size is half the visible height, so 560 covers 1120 units, slightly less
        // than the layout's 1170. Change it together with the capture size.
        camera->SetOrthographicSize(kCaptureOrthographicSize);
    }
}

void UIAchievementComplete::OnSaveButtonClick() {
    StartRoutine(SaveFlow());
}

void UIAchievementComplete::OnShareButtonClick() {
    StartRoutine(ShareFlow());
}

platform::Routine UIAchievementComplete::SaveFlow() {
    co_await platform::NextFrame{}; // the frame is finished before the rig draws
    // The capture is handed over as a function, and the returned flag alone picks the tip, so a
    // failed capture and a failed album write look the same to the player.
    const bool saved = meta::story::gameplot::SavePictureToAlbum([this] { return CaptureScreenshot(); }, kTag);
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", saved ? "Save_Success" : "Save_Fail"));
    }
}

platform::Routine UIAchievementComplete::ShareFlow() {
    co_await platform::NextFrame{};
    bool shared = false;
    // Declared outside the try block because the share takes it by reference and is awaited
    // further down; the picture has to live until that await is over.
    std::unique_ptr<platform::render::Texture2D> picture;
    platform::Task<sdk::ShareResult> share;
    // Tells whether there is a task to await. With no picture, or an exception before the
    // assignment, the task is still the empty default and must not be awaited.
    bool started = false;
    try {
        picture = CaptureScreenshot();
        if (picture != nullptr) {
            share = sdk::SDK::ShareImageAsync(sdk::ESDKType::Facebook, std::string(), *picture);
            started = true;
        } else {
            log::Error("{} no picture to share", kTag);
        }
    } catch (const std::exception& error) {
        log::Error("{} the share failed: {}", kTag, error.what());
    }
    if (started) {
        try {
            const sdk::ShareResult result = co_await share;
            // An empty error text is the sign of success; anything else is logged and counts as a
            // failure.
            shared = result.Error.empty();
            if (!shared) {
                log::Warning("{} the share failed: {}", kTag, result.Error);
            }
        } catch (const std::exception& error) {
            log::Error("{} the share failed: {}", kTag, error.what());
        }
    }
    if (shared) {
        // Reported just after a confirmed share. The label is not touched here; it refreshes
        // itself when the controller raises its reward event for this group.
        if (AchievementController* controller = PlayerAchievements()) {
            controller->OnGetShareReward(m_AchievemenetType, m_AchievementId);
        }
    }
    // Each outcome above ends here, exceptions of the handled kind included, so the player gets
    // one tip per attempt as long as the manager exists.
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", shared ? "Share_Success" : "Share_Fail"));
    }
}

} // namespace orvel::profile::achievement
