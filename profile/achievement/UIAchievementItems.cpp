/*
 * Fills the suit and room items of a collection group from config tables and sends their taps to
 * the hooks in AchievementServices. A suit item holds a pooled figure while it is near the screen:
 * Init asks for one at once, then Update compares visibility with the loaded flag each frame and
 * borrows or gives back. A room item borrows nothing; it keeps a pointer to its config row and
 * decides on a tap between the task map and the build review. Both can be initialised again with
 * another id, and both bind their buttons once.
 */
#include "profile/achievement/UIAchievementItems.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "profile/achievement/AchievementController.h"
#include "profile/achievement/AchievementServices.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/loaders/Texture2DLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::profile::achievement {

namespace log = platform::log;
using platform::GameObject;
using ui::SetActive;

namespace {

// Scans the table in order and returns the first row with the id, or null. The pointer leads into
// the config table, so the caller does not own it.
const cfg::PBKxMakeUpSuit* FindSuit(shell::ConfigManager& configs, int32_t suitId) {
    if (const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>()) {
        for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
            if (suit.id() == suitId) {
                return &suit;
            }
        }
    }
    return nullptr;
}

} // namespace

// The sprite loader wins if the object has both. For "room_16" it loads "Achievement/room_16",
// while a texture loader gets "Room/room_16". An empty name returns early and leaves the picture
// already shown.
void LoadRoomPicture(platform::GameObject* scene, std::string_view res) {
    if (scene == nullptr || res.empty()) {
        return;
    }
    if (auto* sprite = scene->GetComponent<ui::SpriteLoader>()) {
        sprite->Load(std::string(kRoomPictureFolder) + std::string(res));
    } else if (auto* texture = scene->GetComponent<ui::Texture2DLoader>()) {
        texture->Load("Room/" + std::string(res));
    }
}

// --- suit item ---

void UIAchievementSuitItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementSuitItemWidget>("UIAchievementSuitItemWidget", "UIWidget");
}

void UIAchievementSuitItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ShopButton", [this] { OnShopButtonClick(); });
}

void UIAchievementSuitItemWidget::Init(int32_t id, bool isCompleted, std::string_view uiName) {
    InitUIRefs();
    // A figure dressed for another suit goes back before the id changes, because LoadMakeUpTool
    // does nothing while one is loaded. With the same id the figure is kept and does not fade in
    // again.
    if (id != m_ItemId) {
        ReturnObjectToPool();
    }
    m_ItemId = id;
    m_IsCompleted = isCompleted;
    _uiName = std::string(uiName);
    // Needs the id and the panel name stored above. It asks for a figure without a visibility
    // test; if the item is off screen, Update hands the figure back on a later frame.
    LoadMakeUpTool();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    if (configs == nullptr) {
        return;
    }
    // The suit's picture under the figure (all there is while no figure is lent).
    if (auto* icon = GetUIRef<ui::SpriteLoader>("Icon")) {
        icon->Load(id);
    }
    if (const cfg::PBKxMakeUpSuit* suit = FindSuit(*configs, id)) {
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("SuitName")), suit->name());
        if (auto* rare = GetUIRef<ui::SpriteLoader>("RareLoader")) {
            rare->Load(fmt::format("Makeup/SquareLv{}", suit->rare()));
        }
        if (auto* themes = GetUIRef<ui::ThemeIconWidget>("ThemeLoader")) {
            themes->Load(id);
        }
    }
    SetActive(ui::RefObject(*this, "ShopButton"), !isCompleted);
    auto* getText = GetUIRef<platform::ui::Text>("GetText");
    SetActive(getText != nullptr ? getText->GetGameObject() : nullptr, !isCompleted);
    // A suit gained through a meta task has its text key in the item row itself; other kinds of
    // access take it from the access data, or an empty key when there is none. OnShopButtonClick
    // splits the cases in the same way, so text and destination agree.
    if (!isCompleted && getText != nullptr) {
        if (const cfg::PBItem* item = configs->GetItem(id)) {
            std::string key = item->access_desc();
            if (item->access() != cfg::EAccessType_MetaTask) {
                const cfg::PBAccessData* access = shell::DataUtility::GetAccessData(*configs, *item);
                key = access != nullptr ? access->desc() : std::string();
            }
            ui::SetKey(platform::ObjectRef<platform::ui::Text>(getText), key);
        }
    }
}

void UIAchievementSuitItemWidget::OnShopButtonClick() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(m_ItemId) : nullptr;
    if (item == nullptr) {
        return;
    }
    const AchievementServices& services = AchievementServices::Current();
    if (item->access() == cfg::EAccessType_MetaTask) {
        // The hooks may be unset, in which case the tap does nothing.
        if (services.openTaskMap) {
            services.openTaskMap(item->access_chapter());
        }
    } else if (services.directToAccess) {
        services.directToAccess(*item);
    }
}

// Borrows a figure and dresses it. Does nothing when one is already held, so it can be called from
// both Init and Update.
void UIAchievementSuitItemWidget::LoadMakeUpTool() {
    if (isLoaded) {
        return;
    }
    const AchievementServices& services = AchievementServices::Current();
    meta::makeup::looks::MakeUpToolManager* pool = services.toolPool ? services.toolPool() : nullptr;
    GameObject* root = ui::RefObject(*this, "MakeUpToolRoot");
    if (pool == nullptr || root == nullptr) {
        return;
    }
    // The figure is attached under this item's root, and the pool is told which panel borrows it.
    GameObject* tool = pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(root), _uiName);
    if (tool == nullptr) {
        return; // every tool is lent: tried again on a later frame
    }
    _makeUpTool = tool;
    // Without a canvas of its own the figure is drawn as part of the canvas it now sits under, and
    // so follows that canvas's order and the fade below.
    if (auto* canvas = tool->GetComponent<platform::ui::Canvas>()) {
        platform::Destroy(canvas);
    }
    if (auto* group = root->GetComponent<platform::ui::CanvasGroup>()) {
        // Alpha starts at 0 and reaches 1 in 0.4 seconds. The link to the root ends the tween if
        // the root is destroyed first.
        group->SetAlpha(0.0f);
        platform::ui::Tweens::DOFade(group, 1.0f, kFadeSeconds).SetLink(root);
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // A suit without a config row still keeps its borrowed figure; it is just not dressed.
    if (const cfg::PBKxMakeUpSuit* suit = configs != nullptr ? FindSuit(*configs, m_ItemId) : nullptr) {
        if (auto* look = tool->GetComponent<meta::makeup::looks::MakeUpTool>()) {
            const std::vector<int32_t> items(suit->items().begin(), suit->items().end());
            look->SetAvatarAsync(items);
        }
    }
    // Set last, so that each early return above leaves it false and Update tries again on the next
    // visible frame.
    isLoaded = true;
}

// The counterpart of LoadMakeUpTool, harmless when nothing is held. The flag and the reference are
// cleared even if the pool or the figure is gone, so a later load starts afresh.
void UIAchievementSuitItemWidget::ReturnObjectToPool() {
    if (!isLoaded) {
        return;
    }
    isLoaded = false;
    const AchievementServices& services = AchievementServices::Current();
    meta::makeup::looks::MakeUpToolManager* pool = services.toolPool ? services.toolPool() : nullptr;
    if (GameObject* tool = _makeUpTool.Get(); tool != nullptr && pool != nullptr) {
        pool->ReturnObjectToPool(tool);
    }
    _makeUpTool = nullptr;
}

// Tests two points, one item width to the left and right of the item's position, against the root
// canvas's rectangle. With a screen from 0 to 1000 and an item 200 wide at x = -150, the points
// are -350 and 50, so it counts as visible; at x = -250 they are -450 and -50, and it does not.
// There is no such margin vertically: the item's own height position must lie inside.
bool UIAchievementSuitItemWidget::IsVisible() const {
    const auto* rect = platform::ui::RectTransform::Of(GetGameObject());
    auto* canvas = GetGameObject()->GetComponentInParent<platform::ui::Canvas>();
    platform::ui::Canvas* root = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
    const auto* screen = root != nullptr ? platform::ui::RectTransform::Of(root->GetGameObject()) : nullptr;
    if (rect == nullptr || screen == nullptr || !GetGameObject()->IsActiveInHierarchy()) {
        return false;
    }
    // The same camera converts the canvas corners and the test points, so that both are compared
    // in one screen space.
    const platform::ui::Camera* camera = root->GetEventCamera();
    const auto corners = rect->GetWorldCorners();
    const auto bounds = screen->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, which gives the lower and upper
    // limits directly.
    const platform::ui::Vector2 low = platform::ui::RectTransformUtility::WorldToScreenPoint(camera, bounds[0]);
    const platform::ui::Vector2 high = platform::ui::RectTransformUtility::WorldToScreenPoint(camera, bounds[2]);
    const platform::ui::Vector3 centre = platform::ui::Transform::Of(GetGameObject())->GetPosition();
    const float margin = std::abs(corners[2].x - corners[0].x);
    for (const float side : {-margin, margin}) {
        const platform::ui::Vector2 point =
            platform::ui::RectTransformUtility::WorldToScreenPoint(camera, {centre.x + side, centre.y, centre.z});
        if (point.x > low.x && point.x < high.x && point.y > low.y && point.y < high.y) {
            return true;
        }
    }
    return false;
}

// Id 0 marks an item that Init has not filled yet, so it borrows no figure. After that each frame
// acts just when visibility and the loaded flag disagree; a request the pool refused is thereby
// repeated while the item stays visible.
void UIAchievementSuitItemWidget::Update() {
    if (m_ItemId == 0) {
        return;
    }
    const bool visible = IsVisible();
    if (visible && !isLoaded) {
        LoadMakeUpTool();
    } else if (!visible && isLoaded) {
        ReturnObjectToPool();
    }
}

// --- room item ---

void UIAchievementRoomItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementRoomItemWidget>("UIAchievementRoomItemWidget", "UIWidget");
}

void UIAchievementRoomItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Both buttons share one handler, which chooses the destination by the completion state; Init
    // hides "TaskButton" for a finished room.
    BindButton("Button", [this] { OnButtonClick(); });
    BindButton("TaskButton", [this] { OnButtonClick(); });
}

void UIAchievementRoomItemWidget::Init(int32_t roomId, bool isCompleted, std::string_view res) {
    InitUIRefs();
    m_RoomId = roomId;
    m_IsCompleted = isCompleted;
    LoadRoomPicture(ui::RefObject(*this, "SceneLoader"), res);
    SetActive(ui::RefObject(*this, "TaskButton"), !isCompleted);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* rooms = configs != nullptr ? configs->Get<cfg::PBKxRooms>() : nullptr;
    // Cleared before the lookup, so an item reused for an unknown room does not lead to the
    // previous room's chapter. The pointer goes into the config table, which has to outlive its
    // use in OnButtonClick.
    m_Room = nullptr;
    if (rooms != nullptr) {
        if (const auto it = rooms->rooms().find(roomId); it != rooms->rooms().end()) {
            m_Room = &it->second;
            ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("GetText")),
                       m_Room->access_desc());
        }
    }
    auto* getText = GetUIRef<platform::ui::Text>("GetText");
    // Visibility depends on completion alone, so the text set above stays hidden for a finished
    // room.
    SetActive(getText != nullptr ? getText->GetGameObject() : nullptr, !isCompleted);
}

void UIAchievementRoomItemWidget::OnButtonClick() {
    const AchievementServices& services = AchievementServices::Current();
    if (m_IsCompleted) {
        const int32_t first = GetFirstReviewTaskId();
        // GetFirstReviewTaskId gives 0 when there is nothing to replay, and the tap is then
        // ignored.
        if (first >= 1 && services.openBuildReview) {
            services.openBuildReview(first);
        }
    } else if (m_Room != nullptr && services.openTaskMap) {
        services.openTaskMap(m_Room->access_chapter());
    }
}

// Works in two passes: from the room's tasks to the chains that contain them, then from those
// chains to the first one whose group is a review.
int32_t UIAchievementRoomItemWidget::GetFirstReviewTaskId() const {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    if (configs == nullptr) {
        return 0;
    }
    const auto* chains = configs->Get<cfg::PBKxTasksChains>();
    const auto* groups = configs->Get<cfg::PBKxTaskGroups>();
    if (chains == nullptr || groups == nullptr) {
        return 0;
    }
    // Keeps the chains in the order the tasks reach them, each once. If tasks 1 and 2 lie in chain
    // A and task 3 in chain B, the list is A, B and A is tried first.
    std::vector<const cfg::PBKxTasksChain*> seen;
    for (int32_t task : RoomTaskIds(*configs, m_RoomId, 1)) {
        const cfg::PBKxTasksChain* chain = nullptr;
        for (const auto& [id, row] : chains->taskchains()) {
            // The search stops at the first chain that lists the task, so it counts on a task
            // belonging to one chain; tasks found in none are skipped.
            if (std::find(row.taskid().begin(), row.taskid().end(), task) != row.taskid().end()) {
                chain = &row;
                break;
            }
        }
        if (chain != nullptr && std::find(seen.begin(), seen.end(), chain) == seen.end()) {
            seen.push_back(chain);
        }
    }
    for (const cfg::PBKxTasksChain* chain : seen) {
        for (const cfg::PBKxTaskGroup& group : groups->taskgroups()) {
            if (group.chain_id() == chain->id()) {
                if (group.isreview() == 1 && !chain->taskid().empty()) {
                    // This is the chain's own first task, which may differ from the room task that
                    // led to the chain.
                    return chain->taskid(0);
                }
                // Just the first group with this chain id counts. If it is not a review, or the
                // chain is empty, the search moves on to the next chain.
                break;
            }
        }
    }
    return 0;
}

} // namespace orvel::profile::achievement
