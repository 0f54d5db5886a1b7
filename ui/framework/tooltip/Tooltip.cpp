/*
 * Fills one tooltip instance in either of two modes and sizes its box. Reward mode turns ids and
 * counts into a list, lays it out over a pool of cells and then sets the title; text mode hides
 * the cells and stretches the title text instead. Both share the placing step, which shows the
 * roots and moves the box to the anchor. The pool belongs to the instance, so a repeated fill
 * reuses its cells. Closing goes through TooltipManager, which destroys the instance.
 */
#include "ui/framework/tooltip/Tooltip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
using platform::GameObject;
using platform::ui::Vector2;

void Tooltip::Awake() {
    if (platform::ui::Button* button = closeBtn.Get()) {
        // The listener keeps a bare `this`, so it relies on the button not outliving the tooltip.
        // Without a manager, `detailRoot` is hidden but the object stays.
        button->OnClick().AddListener([this] {
            if (GameObject* detail = detailRoot.Get()) {
                detail->SetActive(false);
            }
            if (TooltipManager* manager = TooltipManager::Instance()) {
                manager->CloseTooltip(*this);
            }
        });
    }
}

std::vector<Tooltip::ItemCount> Tooltip::ExtractRewards(std::span<const int> ids, std::span<const int> nums) {
    // Only a lone id is looked up as a bundle; among several ids a bundle is listed like a plain
    // item. When the bundle expands, `nums` is ignored; when it cannot, the bundle id itself is
    // listed with its count.
    if (ids.size() == 1) {
        shell::ConfigManager* configs = UIServices::Configs();
        const cfg::PBItem* item = configs ? configs->GetItem(ids[0]) : nullptr;
        if (item != nullptr && schema::config::IsGiftBundle(*item)) {
            const auto* bundles = configs->Get<cfg::PBGiftBundles>();
            if (bundles != nullptr) {
                auto it = bundles->bundles().find(ids[0]);
                if (it != bundles->bundles().end()) {
                    if (auto contents = schema::config::Redeem(it->second)) {
                        return *contents;
                    }
                }
            }
            platform::log::Warning("[Tooltip] gift bundle {} has no contents to show", ids[0]);
        }
    }
    std::vector<ItemCount> rewards;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The ids decide the length: ids {11, 12} with nums {50} give {11, 50} and {12, 0}, and
        // surplus nums are dropped.
        rewards.push_back({ids[i], i < nums.size() ? nums[i] : 0});
    }
    return rewards;
}

Vector2 Tooltip::BoxSize(int count, int limitW, int offsetW, int offsetH, Vector2 cellSize, Vector2 spacing,
                         platform::ui::RectOffset padding) {
    // No column limit would give no row count: at least one column.
    const int limit = std::max(1, limitW);
    const int cols = std::min(count, limit);
    // Division rounded up. With count 4, limitW 3, cells of 100 x 100, spacing 10, offsets 50 and
    // 100 and no padding: 3 cols, 2 rows, width 300 + 30 + 50 = 380, height 200 + 20 + 100 = 320.
    const int rows = (count + limit - 1) / limit;
    const float width = cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols) +
                        static_cast<float>(offsetW) + padding.left + padding.right;
    const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows) * spacing.y + padding.bottom +
                         padding.top + static_cast<float>(offsetH);
    return {width, height};
}

void Tooltip::Place(const GameObject* root) {
    if (GameObject* detail = detailRoot.Get()) {
        detail->SetActive(true);
    }
    GameObject* show = showRoot.Get();
    if (show == nullptr) {
        return;
    }
    show->SetActive(true);
    auto* to = platform::ui::Transform::Of(show);
    const auto* from = root ? platform::ui::Transform::Of(root) : nullptr;
    // The position is copied once, so the box does not follow an anchor that moves later. With a
    // null `root` it stays where it was.
    if (to != nullptr && from != nullptr) {
        to->SetPosition(from->GetPosition());
    }
}

void Tooltip::ShowReward(const std::vector<ItemCount>& rewards, const GameObject* root, int limitW, int offsetW,
                         int offsetH, float scale, int constraintCount) {
    Place(root);
    // Hide all pooled cells first; the loop below wakes those it needs. With 5 pooled cells and 3
    // rewards, cells 3 and 4 stay hidden.
    for (auto& ref : _itemPool) {
        if (GameObject* cell = ref.Get()) {
            cell->SetActive(false);
        }
    }
    GameObject* parent = rewardRoot.Get();
    for (size_t i = 0; i < rewards.size(); ++i) {
        GameObject* cell = i < _itemPool.size() ? _itemPool[i].Get() : nullptr;
        if (cell == nullptr) {
            const GameObject* proto = rewardItem.Get();
            cell = proto ? platform::ui::Instantiate(*proto, parent) : nullptr;
            if (cell == nullptr) {
                break;
            }
            // A slot whose cell is gone is refilled in place, so slot i keeps serving reward i.
            // Appending also lands on i, because the loop stops at the first cell it cannot make.
            if (i < _itemPool.size()) {
                _itemPool[i] = cell;
            } else {
                _itemPool.emplace_back(cell);
            }
        }
        cell->SetActive(true);
        if (parent != nullptr && cell->GetParent() != parent) {
            cell->SetParent(parent);
        }
        if (auto* t = platform::ui::Transform::Of(cell)) {
            t->SetLocalScale({scale, scale, scale});
            t->SetLocalPosition({});
        }
        if (auto* prop = cell->GetComponent<UIPropWidet>()) {
            prop->RefreshUI(rewards[i].itemId, platform::l10n::Format("x{0}", rewards[i].count), nullptr);
        }
    }
    platform::ui::GridLayoutGroup* grid = layout.Get();
    // `limitW` sizes the box while `constraintCount` sets the grid's columns; nothing here ties
    // the two together. An empty list leaves the box size alone, and a `constraintCount` of 0 or
    // less leaves the grid's constraint alone.
    if (platform::ui::RectTransform* box = scRect.Get(); box != nullptr && grid != nullptr && !rewards.empty()) {
        box->SetSizeDelta(BoxSize(static_cast<int>(rewards.size()), limitW, offsetW, offsetH, grid->GetCellSize(),
                                  grid->GetSpacing(), grid->GetPadding()));
    }
    if (grid != nullptr && constraintCount > 0) {
        grid->SetConstraint(platform::ui::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(constraintCount);
    }
}

void Tooltip::ShowTitle(const std::string& title) {
    if (platform::ui::Text* text = titleText.Get(); text != nullptr && !title.empty()) {
        text->SetText(title);
    }
}

void Tooltip::OnShowRewards(std::span<const int> ids, std::span<const int> nums, const GameObject* root, int limitW,
                            int offsetW, int offsetH, int constraintCount, float scale, const std::string& title) {
    // ShowReward takes `scale` before `constraintCount`, the reverse of this signature. Int and
    // float convert implicitly, so swapped arguments would still compile.
    ShowReward(ExtractRewards(ids, nums), root, limitW, offsetW, offsetH, scale, constraintCount);
    ShowTitle(title);
}

void Tooltip::DisplayText(const GameObject* root, int w, int h, const std::string& text) {
    for (auto& ref : _itemPool) {
        if (GameObject* cell = ref.Get()) {
            cell->SetActive(false);
        }
    }
    if (platform::ui::Text* title = titleText.Get()) {
        if (!text.empty()) {
            title->SetText(text);
        }
        if (auto* rect = platform::ui::RectTransform::Of(title->GetGameObject())) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetPivot({0.5f, 0.5f});
            // Read after the anchors and pivot are set, so x belongs to the new layout. Only the
            // top edge changes: a `tipOffset` of 45 gives an offsetMax.y of -45.
            const Vector2 offsetMax = rect->GetOffsetMax();
            rect->SetOffsetMax({offsetMax.x, -tipOffset});
        }
    }
    Place(root);
    if (platform::ui::RectTransform* box = scRect.Get()) {
        box->SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    }
}

} // namespace orvel::ui
