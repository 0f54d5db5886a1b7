/*
 * Fills and animates the win panel's collect pieces from prefab parts looked up by name. The
 * icon's Init stores its values and hides it, Play shows it and starts its clip, and
 * UpdateCollectNumText turns the stored count into a score through the event service. The layout
 * widget clones a template per reward, gives the clone its id and count, and keeps a reference to
 * it. GetItemNum and PlayFly work from those references, so Init has to run before either has
 * anything to report or move.
 */
#include "ui/level/win/UIWelldownCollectIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

void UIWelldownCollectIcon::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWelldownCollectIcon>("UIWelldownCollectIcon", "UIWidget");
    platform::ui::ComponentRegistry::Register<UIWelldownCollectRewardWidget>("UIWelldownCollectRewardWidget",
                                                                             "UIWidget");
    platform::ui::ComponentRegistry::Register<UIWelldownCollectRewardLayoutWidget>(
        "UIWelldownCollectRewardLayoutWidget", "UIWidget");
}

void UIWelldownCollectIcon::InitUIRefs() {
    m_IsInit = true;
}

void UIWelldownCollectIcon::Init(int32_t collectId, int32_t collectNum, match3::ELevelMode levelMode, bool buffx2) {
    InitUIRefs();
    m_CollectNum = collectNum;
    m_LevelMode = levelMode;
    if (auto* icon = GetUIRef<platform::GameObject>("IconLoader")) {
        if (auto* loader = icon->GetComponent<SpriteLoader>()) {
            // The id is loaded as a goal here, whereas the reward cell loads its picture by item
            // id and size.
            loader->LoadGoal(static_cast<uint32_t>(collectId));
        }
    }
    // Shows the plain count for now, 12 as "12"; UpdateCollectNumText later overwrites it with the
    // score.
    SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("NumberText")),
            fmt::format("{}", collectNum));
    HasBuffx2 = buffx2;
    SetActive(GetUIRef<platform::GameObject>("Buffx2Icon"), HasBuffx2);
    SetActive(GetGameObject(), false);
}

void UIWelldownCollectIcon::Play() {
    // Init left the object inactive, so it is switched on before the clip is started.
    SetActive(GetGameObject(), true);
    if (auto* animation = GetUIRef<platform::ui::Animation>("Animation")) {
        animation->Play("UIWelldonePanel_collecticon");
    }
}

// Call after Init: the score comes from the stored count, buff flag and level mode, which until
// then are 0, false and Normal.
void UIWelldownCollectIcon::UpdateCollectNumText() {
    auto* text = GetUIRef<platform::ui::Text>("NumberText");
    if (text == nullptr) {
        return;
    }
    text->SetText(fmt::format("{}", LevelPanelServices::Events().CollectScore(m_CollectNum, HasBuffx2, m_LevelMode)));
    // With the buff the number turns green: 18/255 is about 0.07 red, 1/255 about 0.004 blue, and
    // green is full. Setting white otherwise clears a green left by an earlier call.
    text->SetColor(HasBuffx2 ? platform::ui::Color{18.0f / 255.0f, 1.0f, 1.0f / 255.0f, 1.0f}
                             : platform::ui::Color{1, 1, 1, 1});
}

void UIWelldownCollectRewardWidget::Init(int32_t itemId, int32_t itemNum) {
    // Kept on the cell because the layout widget reads them back, to add up totals and to decide
    // which cells fly.
    ItemId = itemId;
    ItemNum = itemNum;
    if (auto* icon = GetUIRef<platform::GameObject>("IconLoader")) {
        if (auto* loader = icon->GetComponent<SpriteLoader>()) {
            loader->Load(itemId, shell::EIconSize::Size190);
        }
    }
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* row = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    // A missing config service or item row counts as a validtime of 0, which leads to the plain
    // count below.
    const int32_t validTime = row != nullptr ? row->validtime() : 0;
    // A validtime of 1 or more replaces the count with a time text. An itemNum of 3 gives "x3" at
    // validtime 0, but at validtime 3600 the 3 is not shown.
    SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("NumText")),
            validTime < 1 ? fmt::format("x{}", itemNum) : UIMatch3StartPropWidget::ConvertTimeFormat(validTime, false));
}

// Returns as soon as the clip has started; waiting for the returned length is left to the caller.
float UIWelldownCollectRewardWidget::PlayFly() {
    auto* animation = GetUIRef<platform::ui::Animation>("Animation");
    if (animation == nullptr) {
        return 0.0f;
    }
    animation->Play();
    const auto& clips = animation->GetClips();
    // The length is taken from the named default clip, or from the first clip in the list when no
    // default is named. No clip at all gives 0.
    const auto clip = animation->GetDefaultClip().empty() ? (clips.empty() ? nullptr : clips.front())
                                                          : animation->GetClip(animation->GetDefaultClip());
    return clip != nullptr ? clip->length : 0.0f;
}

void UIWelldownCollectRewardLayoutWidget::Awake() {
    UIWidget::Awake();
    // The templates serve only as sources for cloning, so they are hidden before any reward is
    // laid out.
    for (const char* name : {"Template", "DiamondTemplate", "MakeUpMoneyTemplate"}) {
        if (auto* templ = GetUIRef<UIWelldownCollectRewardWidget>(name)) {
            SetActive(templ->GetGameObject(), false);
        }
    }
}

void UIWelldownCollectRewardLayoutWidget::Init(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    auto* layout = GetUIRef<platform::GameObject>("Layout");
    if (layout == nullptr) {
        return;
    }
    auto* grid = layout->GetComponent<platform::ui::GridLayoutGroup>();
    if (grid != nullptr) {
        // The constraint follows the number of rewards up to 4: two rewards give 2, seven give 4.
        grid->SetConstraintCount(static_cast<int>(std::min<size_t>(rewards.size(), 4)));
    }
    for (const auto& [id, num] : rewards) {
        // Diamonds and make-up money have templates of their own; these are the same two ids that
        // PlayFly lets fly.
        const char* name = id == kMakeUpMoneyItem ? "MakeUpMoneyTemplate"
                           : id == kDiamondItem   ? "DiamondTemplate"
                                                  : "Template";
        auto* templ = GetUIRef<UIWelldownCollectRewardWidget>(name);
        platform::GameObject* copy =
            templ != nullptr ? platform::ui::Instantiate(*templ->GetGameObject(), layout) : nullptr;
        auto* cell = copy != nullptr ? copy->GetComponent<UIWelldownCollectRewardWidget>() : nullptr;
        // A reward whose template, copy or cell component is missing is skipped, so it is neither
        // shown nor counted by GetItemNum.
        if (cell == nullptr) {
            continue;
        }
        // The source template was hidden in Awake, so its copy is switched on here.
        copy->SetActive(true);
        cell->Init(id, num);
        m_Items.emplace_back(cell);
    }
    // The cells keep their places while they fly: the layout stops after one frame.
    StartRoutine([](platform::ObjectRef<platform::GameObject> layout) -> platform::Routine {
        // The layout is a parameter, which the coroutine frame keeps, and not a capture, which
        // would die with the temporary lambda. It is resolved again after the wait because the
        // object may be gone by then.
        co_await platform::NextFrame{};
        if (platform::GameObject* object = layout.Get()) {
            if (auto* fitter = object->GetComponent<platform::ui::ContentSizeFitter>()) {
                fitter->SetEnabled(false);
            }
            // A grid left on could close the gaps when PlayFly hides the other cells, and so shift
            // the ones that are flying.
            if (auto* grid = object->GetComponent<platform::ui::GridLayoutGroup>()) {
                grid->SetEnabled(false);
            }
        }
    }(platform::ObjectRef<platform::GameObject>(layout)));
}

// Adds up all live cells with this id, since it may occur in several rewards: counts of 2 and 3
// give 5. No match gives 0.
int32_t UIWelldownCollectRewardLayoutWidget::GetItemNum(int32_t itemId) const {
    int32_t total = 0;
    for (const auto& item : m_Items) {
        if (const UIWelldownCollectRewardWidget* cell = item.Get(); cell != nullptr && cell->ItemId == itemId) {
            total += cell->ItemNum;
        }
    }
    return total;
}

// Starts the clips in one pass and then waits once for the longest: lengths of 0.8 and 1.2 seconds
// take 1.2, not 2.0. The cells that do not fly are hidden at once.
platform::Routine UIWelldownCollectRewardLayoutWidget::PlayFly() {
    float longest = 0;
    for (const auto& item : m_Items) {
        UIWelldownCollectRewardWidget* cell = item.Get();
        if (cell == nullptr) {
            continue;
        }
        if (cell->ItemId == kDiamondItem || cell->ItemId == kMakeUpMoneyItem) {
            longest = std::max(longest, cell->PlayFly());
        } else {
            SetActive(cell->GetGameObject(), false);
        }
    }
    // When nothing flies, or the clips have no length, the routine ends without waiting.
    if (longest > 0) {
        co_await platform::Seconds{longest};
    }
}

} // namespace orvel::ui::level
