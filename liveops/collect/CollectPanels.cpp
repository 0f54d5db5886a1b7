/*
 * Fills the collect event's panels and stage tiles from the live controller, found through the
 * player that UIServices knows. Opening a panel binds its refs once, picks a look by collectible
 * id and sets texts and art from it. The stage row then runs a routine that passes the
 * controller's stage, points and need through LayoutCollectRow, whose result sets the tiles'
 * states and the bar's width. A frame later it scrolls to the first open stage. Without a
 * controller the panels fall back to the propeller look and show no stages.
 */
#include "liveops/collect/CollectPanels.h"

#include "meta/main_screen/hud/UIBuffx2PreviewWidget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"
#include "ui/level/win/UICollectProgressWidget.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::collect {

namespace {

using platform::GameObject;
using ui::SetActive;

constexpr int32_t kBuffPreviewX2 = 2;

// Looked up on each call instead of being cached, so a panel opened later sees the player of that
// moment. Null while there is no player.
CollectController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? CollectController::Of(*player) : nullptr;
}

// Gives 0 without a controller, which CollectLookOf maps to the propeller, so a panel opened with
// nothing running still has texts and art.
int32_t RunningCollectId() {
    const CollectController* collect = Controller();
    return collect != nullptr ? collect->GetCollectId() : 0;
}

void LoadArt(const platform::ObjectRef<ui::SpriteLoader>& loader, std::string_view key) {
    if (ui::SpriteLoader* art = loader.Get()) {
        art->Load(key);
    }
}

// Play from a panel: over a level only the panel goes, otherwise the level's start panel opens.
void PlayFrom(ui::UIBase& panel, ui::UIManager* panels, bool closeOverLevel) {
    // UICollectInfo passes true, so its play button uncovers a level that is already loaded.
    // UICollectMain passes false and goes on to the start panel even then.
    if (closeOverLevel && ui::level::LevelPanelServices::LevelScreen().IsLoaded()) {
        panel.Close();
        return;
    }
    // The open panels are closed before the start panel is entered; the other order could close
    // the start panel as well. The calling panel is not touched after this.
    if (panels != nullptr) {
        panels->CloseAll();
    }
    ui::level::UIMatch3StartPanel::Enter();
}

// Opens by the UI name, not the class name, and leaves the calling panel open.
void OpenGuide(ui::UIManager* panels) {
    if (panels != nullptr) {
        panels->Open(UICollectInfo2::kUIName);
    }
}

} // namespace

// The stage widget is registered along with the panels because the row looks for that component on
// every copy of its template.
void RegisterCollectPanelTypes() {
    UICollectInfo::RegisterType();
    UICollectInfo2::RegisterType();
    UICollectMain::RegisterType();
    UICollectRewardWidget::RegisterType();
}

// Any id other than the heart's gets the propeller look, including the 0 of no running edition.
// The looks are function statics, so the returned reference stays valid and may be held across a
// routine's wait.
const CollectLook& CollectLookOf(int32_t collectId) {
    static const CollectLook kHeart{.title = "UI_Activity_Collect_title1",
                                    .infoDesc = "UI_Activity_Collect_des1",
                                    .infoArt = "Collect/CollectInfoHeart",
                                    .mainArt = "Collect/CollectMainHeart",
                                    .icon = "Collect/CollectHeart",
                                    .guideText = "UI_Collectinfo_guidetext1",
                                    .guidePicture = 0,
                                    .tipMissing = "UI_Activity_Collect_rewardtips1",
                                    .tipOther = "UI_Activity_Collect_rewardtips3"};
    static const CollectLook kPropeller{.title = "UI_Activity_Collect_title2",
                                        .infoDesc = "UI_Activity_Collect_des2",
                                        .infoArt = "Collect/CollectInfoPropeller",
                                        .mainArt = "Collect/CollectMainPropeller",
                                        .icon = "Collect/CollectPropeller",
                                        .guideText = "UI_Collectinfo_guidetext2",
                                        .guidePicture = 1,
                                        .tipMissing = "UI_Activity_Collect_rewardtips2",
                                        .tipOther = "UI_Activity_Collect_rewardtips4"};
    return collectId == CollectController::kHeartCollectId ? kHeart : kPropeller;
}

// Turns the controller's numbers into what the row draws. With 5 stages, stage 3, 4 points inside
// it and a need of 10, the current stage is 3, the needs are 0, 0, 6, -1, -1 and the bar is 1.5 *
// 296 - 40 = 404 wide. With stage 5 full at 10 of 10, the current stage becomes 6, all needs are 0
// and the bar is 4.5 * 296 - 40 = 1292 wide.
CollectRowLayout LayoutCollectRow(size_t stageCount, int32_t stage, int32_t inStage, int32_t stageNeed) {
    CollectRowLayout layout;
    // The last stage stays current once reached; a full one moves the current mark past it.
    layout.current = stage + (stageNeed <= inStage ? 1 : 0);
    for (size_t i = 1; i <= stageCount; ++i) {
        const auto index = static_cast<int32_t>(i);
        // There is one entry per stage, in row order, so Fill can index the needs by row. Only the
        // current stage carries a positive number.
        layout.needs.push_back(index < layout.current ? 0 : index == layout.current ? stageNeed - inStage : -1);
    }
    const float width = (static_cast<float>(layout.current) - 1.5f) * kCollectStageSpacing - kCollectBarInset;
    // Stage 1 gives -0.5 * 296 - 40 = -188, which is cut to 0 because a bar cannot have a negative
    // width.
    layout.barWidth = std::max(width, 0.0f);
    return layout;
}

// Places the stage near the middle of the view as a fraction of the content's width. A stage at
// 1000 in a view of 600 and a content of 2000 gives (1000 - 20 - 300) / 2000 = 0.34. Early stages
// come out negative and are clamped to 0.
float CollectRowScroll(float stageX, float viewWidth, float contentWidth) {
    // Guards the division below; the width is 0 when the template's parent was not found.
    if (contentWidth <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((stageX - 20.0f - viewWidth / 2.0f) / contentWidth, 0.0f, 1.0f);
}

// Two items get 150 and any other count 50. The tooltip is shown for two or more items, so there
// 50 means three and up.
int CollectTooltipOffset(size_t itemCount) {
    return itemCount == 2 ? 150 : 50;
}

// ===== one stage =====

void UICollectRewardWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICollectRewardWidget>("UICollectRewardWidget", "UIWidget");
}

void UICollectRewardWidget::InitUIRefs() {
    // Init calls this on every fill, and without the flag each call would bind the button's
    // handler again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Refs are found by these strings as spelled, so renaming a member must leave its string
    // alone.
    IconLoader = GetUIRef<ui::SpriteLoader>("IconLoader");
    CompleteToggle = GetUIRef<platform::ui::Toggle>("CompleteToggle");
    BannberText = GetUIRef<platform::ui::Text>("BannberText");
    IndexText = GetUIRef<platform::ui::Text>("IndexText");
    Buffx2Preview = GetUIRef<meta::main_screen::UIBuffx2PreviewWidget>("Buffx2Preview");
    for (auto [name, ref] :
         {std::pair{"Bannber", &Bannber}, {"CompleteIcon", &CompleteIcon}, {"IconButton", &IconButton}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("IconButton", [this] { OnIconClick(); });
}

// Shows one stage and keeps a copy of its row, so a later click does not depend on the caller's
// list. A single item shows its own icon and a banner; several items share the row's picture and
// have no banner, their counts being left to the tooltip. A row with no items hides the banner and
// loads no icon.
void UICollectRewardWidget::Init(const cfg::PBEVCollectReward& config, bool isCompleted, int32_t collectId,
                                 int32_t needCollectNum) {
    InitUIRefs();
    m_RewardConfig = config;
    m_IsCompleted = isCompleted;
    m_CollectId = collectId;
    m_NeedCollectNum = needCollectNum;
    if (config.item_type_size() == 1) {
        if (ui::SpriteLoader* icon = IconLoader.Get()) {
            icon->Load(config.item_type(0), ui::SpriteLoader::EIconSize::Size190);
        }
        SetActive(Bannber, true);
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(config.item_type(0)) : nullptr;
        // A row that lists an item without a number counts as one, as in the tooltip.
        const int32_t count = config.item_num_size() > 0 ? config.item_num(0) : 1;
        // An item with a valid time shows that time instead of its count; others read like "x3".
        // An item unknown to the config falls back to the count too.
        ui::SetText(BannberText, item != nullptr && item->validtime() > 0
                                     ? ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(item->validtime(), true)
                                     : fmt::format("x{}", count));
    } else {
        SetActive(Bannber, false);
        if (config.item_type_size() >= 2) {
            LoadArt(IconLoader, "Item/" + config.reward_res());
        }
    }
    ui::SetText(IndexText, fmt::format("{}", config.stage()));
    if (platform::ui::Toggle* toggle = CompleteToggle.Get()) {
        // Set without notifying, so showing the state does not fire the toggle's change handlers.
        toggle->SetIsOnWithoutNotify(isCompleted);
    }
    SetActive(CompleteIcon, isCompleted);
}

// What a click shows depends on the number of items: two or more open a tooltip listing them, a
// single buff item opens the buff preview, and any other single item does nothing.
void UICollectRewardWidget::OnIconClick() {
    const int count = m_RewardConfig.item_type_size();
    if (count >= 2) {
        ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
        if (tooltips == nullptr) {
            return;
        }
        std::vector<int> ids;
        std::vector<int> nums;
        for (int i = 0; i < count; ++i) {
            ids.push_back(m_RewardConfig.item_type(i));
            nums.push_back(i < m_RewardConfig.item_num_size() ? m_RewardConfig.item_num(i) : 1);
        }
        const CollectLook& look = CollectLookOf(m_CollectId);
        // A positive need exists just for the current stage, whose title names the missing points.
        // Reached stages (0) and later ones (-1) share the other text.
        const std::string title =
            m_NeedCollectNum > 0 ? ui::Match3TextOf(look.tipMissing, m_NeedCollectNum) : ui::Match3Text(look.tipOther);
        tooltips->DisplayTooltip(std::move(ids), std::move(nums), IconButton.Get(), 3,
                                 CollectTooltipOffset(static_cast<size_t>(count)), 110, 0, 1.0f, title);
        return;
    }
    if (count == 1) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(m_RewardConfig.item_type(0)) : nullptr;
        meta::main_screen::UIBuffx2PreviewWidget* preview = Buffx2Preview.Get();
        if (item != nullptr && item->type() == cfg::EItemType_Buff && preview != nullptr) {
            preview->Init(kBuffPreviewX2);
            preview->Show();
        }
    }
}

// ===== the opening pop-up =====

void UICollectInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICollectInfo>(std::string(kClassName), "UIBase");
}

void UICollectInfo::InitUIRefs() {
    // OnOpen calls this each time the panel opens; the flag keeps the buttons bound once.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BGLoader = GetUIRef<ui::SpriteLoader>("BGLoader");
    TitleText = GetUIRef<platform::ui::Text>("TitleText");
    DescText = GetUIRef<platform::ui::Text>("DescText");
    CollectProgress = GetUIRef<ui::level::UICollectProgressWidget>("CollectProgress");
    CollectIcon = GetUIRef<ui::SpriteLoader>("CollectIcon");
    BindButton("CloseButton", [this] { Close(); });
    BindButton("PlayButton", [this] { OnPlay(); });
    BindButton("InfoButton", [this] { OpenGuide(Manager()); });
}

// The refs must be bound before the look is applied, since texts and loaders are reached through
// them. The look is chosen anew at each opening, so a panel reused in another edition shows that
// edition's collectible.
void UICollectInfo::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const CollectLook& look = CollectLookOf(RunningCollectId());
    ui::SetKey(TitleText, look.title);
    ui::SetKey(DescText, look.infoDesc);
    LoadArt(BGLoader, look.infoArt);
    LoadArt(CollectIcon, look.icon);
    if (ui::level::UICollectProgressWidget* progress = CollectProgress.Get()) {
        progress->Init();
    }
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        // The same view source is withdrawn for either collectible; it does not depend on the look
        // chosen above.
        views->UnregisterFromView(ui::ViewSourceType::CollectMainPropeller, ui::ViewType::ActivityOpen);
    }
}

void UICollectInfo::OnPlay() {
    PlayFrom(*this, Manager(), true);
}

// ===== the guide =====

void UICollectInfo2::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICollectInfo2>(std::string(kClassName), "UIBase");
}

void UICollectInfo2::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Image = GetUIRef<ui::UISpriteList>("Image");
    Desc = GetUIRef<platform::ui::Text>("Desc");
    TitleText = GetUIRef<platform::ui::Text>("TitleText");
    BindButton("CloseButton", [this] { Close(); });
}

void UICollectInfo2::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const CollectLook& look = CollectLookOf(RunningCollectId());
    ui::SetKey(TitleText, look.title);
    ui::SetKey(Desc, look.guideText);
    if (ui::UISpriteList* picture = Image.Get()) {
        // The guide's pictures are chosen by index from the prefab's sprite list: 0 for the heart,
        // 1 for the propeller.
        picture->SetSprite(look.guidePicture);
    }
}

// ===== the stage row =====

void UICollectMain::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICollectMain>(std::string(kClassName), "UIBase");
}

void UICollectMain::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    RewardTemplate = GetUIRef<UICollectRewardWidget>("RewardTemplate");
    RewardProgressBar = ui::RefObject(*this, "RewardProgressBar");
    CollectProgress = GetUIRef<ui::level::UICollectProgressWidget>("CollectProgress");
    BGLoader = GetUIRef<ui::SpriteLoader>("BGLoader");
    CollectIcon = GetUIRef<ui::SpriteLoader>("CollectIcon");
    TitleText = GetUIRef<platform::ui::Text>("TitleText");
    ScrollView = GetUIRef<platform::ui::ScrollRect>("ScrollView");
    BindButton("CloseButton", [this] { Close(); });
    // False here: from the stage row, play always leads to the level's start panel.
    BindButton("PlayButton", [this] { PlayFrom(*this, Manager(), false); });
    BindButton("InfoButton", [this] { OpenGuide(Manager()); });
}

void UICollectMain::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Filling runs as a routine because the scroll position is set one frame after the stages are
    // made.
    StartRoutine(Fill());
}

// Reads the size the bar has now, not the computed layout, so it is the prefab's width until Fill
// has set it. 0 when the bar is missing.
float UICollectMain::BarWidth() const {
    const GameObject* bar = RewardProgressBar.Get();
    const auto* rect = bar != nullptr ? bar->GetComponent<platform::ui::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetSizeDelta().x : 0.0f;
}

float UICollectMain::ScrollPosition() const {
    const platform::ui::ScrollRect* scroll = ScrollView.Get();
    return scroll != nullptr ? scroll->GetHorizontalNormalizedPosition() : 0.0f;
}

// Builds the row by copying the template once per stage, then sizes the content and the bar, waits
// a frame and scrolls. The controller is read before the wait only, so points gained afterwards do
// not show.
platform::Routine UICollectMain::Fill() {
    CollectController* collect = Controller();
    UICollectRewardWidget* templ = RewardTemplate.Get();
    if (templ != nullptr) {
        // The template itself is never shown; it only serves as the source of the copies and of
        // the first position.
        templ->GetGameObject()->SetActive(false);
    }
    const int32_t collectId = collect != nullptr ? collect->GetCollectId() : 0;
    const CollectLook& look = CollectLookOf(collectId);
    ui::SetKey(TitleText, look.title);
    LoadArt(BGLoader, look.mainArt);
    LoadArt(CollectIcon, look.icon);
    if (collect == nullptr || !collect->IsOpen()) {
        // This is logged and the fill goes on, so the panel still gets its title and art.
        platform::log::Info("[Collect] the stage row opened without a running edition");
    }
    const std::vector<cfg::PBEVCollectReward> rows =
        collect != nullptr ? collect->GetRewardsConfig() : std::vector<cfg::PBEVCollectReward>{};
    const int32_t stage = collect != nullptr ? collect->GetCurrentStage() : 0;
    const int32_t inStage = collect != nullptr ? collect->GetCurrentCollectNum() : 0;
    const int32_t need = collect != nullptr ? collect->GetNeedCollectNum() : 0;
    const CollectRowLayout layout = LayoutCollectRow(rows.size(), stage, inStage, need);

    GameObject* parent = templ != nullptr ? templ->GetGameObject()->GetParent() : nullptr;
    const auto* templRect =
        templ != nullptr ? templ->GetGameObject()->GetComponent<platform::ui::RectTransform>() : nullptr;
    const platform::ui::Vector2 origin =
        templRect != nullptr ? templRect->GetAnchoredPosition() : platform::ui::Vector2{};
    UICollectRewardWidget* firstOpen = nullptr;
    // Without a template or a parent no stage is made, but the title, art and progress widget are
    // still filled.
    for (size_t i = 0; i < rows.size() && templ != nullptr && parent != nullptr; ++i) {
        GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), parent);
        auto* widget = copy != nullptr ? copy->GetComponent<UICollectRewardWidget>() : nullptr;
        if (widget == nullptr) {
            platform::log::Error("[Collect] the stage template has no UICollectRewardWidget");
            break;
        }
        copy->SetName(fmt::format("Reward_{}", i + 1));
        // The copies come from a template that was switched off above, so each is switched on
        // here.
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
            // The first copy takes the template's own place and each next one sits 296 further
            // right, with the same height.
            rect->SetAnchoredPosition({origin.x + static_cast<float>(i) * kCollectStageSpacing, origin.y});
        }
        const auto index = static_cast<int32_t>(i + 1);
        // Stages are numbered from 1 while rows and needs are indexed from 0. The needs have one
        // entry per row, so the index is in range.
        widget->Init(rows[i], index < layout.current, collectId, layout.needs[i]);
        // Remembers the first stage not yet reached as the scroll target; it stays null when all
        // are reached.
        if (firstOpen == nullptr && index >= layout.current) {
            firstOpen = widget;
        }
        m_Stages.push_back(widget);
    }
    float contentWidth = 0.0f;
    if (auto* content = parent != nullptr ? parent->GetComponent<platform::ui::RectTransform>() : nullptr) {
        // The template's x serves as the margin on both sides: with x = 100 and 5 stages the
        // content is 200 + 4 * 296 = 1384 wide. Raising the count to at least 1 keeps the unsigned
        // subtraction from wrapping on an empty row.
        contentWidth =
            2.0f * origin.x + static_cast<float>(std::max<size_t>(rows.size(), 1) - 1) * kCollectStageSpacing;
        content->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, contentWidth);
    }
    if (GameObject* bar = RewardProgressBar.Get()) {
        if (auto* rect = bar->GetComponent<platform::ui::RectTransform>()) {
            // Only the width changes; the height stays as the prefab has it.
            rect->SetSizeDelta({layout.barWidth, rect->GetSizeDelta().y});
        }
        // The track under the bar runs from the first stage to the last.
        if (auto* track =
                bar->GetParent() != nullptr ? bar->GetParent()->GetComponent<platform::ui::RectTransform>() : nullptr) {
            const float length = static_cast<float>(std::max<size_t>(rows.size(), 1) - 1) * kCollectStageSpacing;
            track->SetSizeDelta({length, track->GetSizeDelta().y});
        }
    }
    if (ui::level::UICollectProgressWidget* progress = CollectProgress.Get()) {
        progress->Init();
    }
    // The content has its new width before this wait, and the scroll view is fetched from its ref
    // after it.
    co_await platform::NextFrame{};
    platform::ui::ScrollRect* scroll = ScrollView.Get();
    if (scroll == nullptr) {
        co_return;
    }
    if (firstOpen == nullptr) {
        // With no open stage the row is scrolled to its far end, so a finished event shows its
        // last stage. An empty row comes here too.
        scroll->SetHorizontalNormalizedPosition(1.0f);
        co_return;
    }
    const auto* view = scroll->GetGameObject()->GetComponent<platform::ui::RectTransform>();
    const auto* stageRect = firstOpen->GetGameObject()->GetComponent<platform::ui::RectTransform>();
    const float viewWidth = view != nullptr ? view->GetRect().width : 0.0f;
    const float x = stageRect != nullptr ? stageRect->GetAnchoredPosition().x : 0.0f;
    // Uses the stage's position in the content together with the content width computed before the
    // wait, so both must stay in the same units.
    scroll->SetHorizontalNormalizedPosition(CollectRowScroll(x, viewWidth, contentWidth));
}

} // namespace orvel::liveops::collect
