/*
 * Shrinks and rewraps a grid column of entries when the number shown changes. Awake records the
 * grid's cell size, spacing and row count, and those stored values stay the base for later fits,
 * so scales never compound. LateUpdate counts the entries of this column and its partner, and on a
 * new count passes the larger one through FitFor to Apply. Without a grid, LateUpdate does
 * nothing.
 */
#include "meta/main_screen/main/EntryColumn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>

namespace orvel::meta::main_screen {

void EntryColumn::RegisterType() {
    platform::ui::ComponentRegistry::Register<EntryColumn>("EntryColumn")
        .Field("maxColumns", &EntryColumn::maxColumns)
        .Field("clearBelow", &EntryColumn::clearBelow)
        .Field("partner", &EntryColumn::partner);
}

// With 12 shown, 5 full rows, 2 columns, a height of 100 and a room of 480, (12 + 1) / 2 gives 6
// rows, which need 600, so the scale is 0.8. With no room left the scale is 0, never negative.
EntryColumn::Fit EntryColumn::FitFor(int shown, int fullRows, int maxColumns, float cellHeight, float room) {
    const int columns = std::max(1, maxColumns);
    Fit fit;
    fit.rows = std::max({1, fullRows, (shown + columns - 1) / columns});
    const float needed = static_cast<float>(fit.rows) * cellHeight;
    if (needed > room && needed > 0.0f) {
        fit.scale = std::max(0.0f, room) / needed;
    }
    return fit;
}

void EntryColumn::Awake() {
    auto* grid = GetComponent<platform::ui::GridLayoutGroup>();
    m_grid = grid;
    if (grid == nullptr) {
        return;
    }
    m_fullRows = grid->GetConstraintCount();
    m_cellWidth = grid->GetCellSize().x;
    m_cellHeight = grid->GetCellSize().y;
    m_spacingX = grid->GetSpacing().x;
    m_spacingY = grid->GetSpacing().y;
}

int EntryColumn::CountShown() const {
    const platform::GameObject* column = GetGameObject();
    int shown = 0;
    for (size_t i = 0; i < column->GetChildCount(); ++i) {
        const platform::GameObject* entry = column->GetChild(i);
        if (entry->IsActiveSelf() && !platform::ui::LayoutUtility::IsIgnored(*entry)) {
            ++shown;
        }
    }
    return shown;
}

void EntryColumn::LateUpdate() {
    platform::ui::GridLayoutGroup* grid = m_grid.Get();
    const auto* rect = platform::ui::RectTransform::Of(GetGameObject());
    if (grid == nullptr || rect == nullptr) {
        return;
    }
    const EntryColumn* other = partner.Get();
    // The larger count decides, so a short column shrinks along with a crowded partner.
    const int shown = std::max(CountShown(), other != nullptr ? other->CountShown() : 0);
    // Only a changed count triggers a new fit; a change of the rect or of clearBelow alone does
    // not. m_shown starts at -1, so the first pass applies a fit even for an empty column.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    const float room = rect->GetRect().height - grid->GetPadding().top - clearBelow;
    Apply(FitFor(shown, m_fullRows, maxColumns, m_cellHeight + m_spacingY, room));
}

void EntryColumn::Apply(const Fit& fit) {
    platform::ui::GridLayoutGroup* grid = m_grid.Get();
    grid->SetConstraintCount(fit.rows);
    grid->SetCellSize({m_cellWidth * fit.scale, m_cellHeight * fit.scale});
    grid->SetSpacing({m_spacingX * fit.scale, m_spacingY * fit.scale});
    // Entries keep their own size in their cell; their scale shrinks them with it.
    platform::GameObject* column = GetGameObject();
    // Inactive entries are scaled too, because one that replaces another leaves the count
    // unchanged and gets no new Apply.
    for (size_t i = 0; i < column->GetChildCount(); ++i) {
        platform::GameObject* entry = column->GetChild(i);
        // A marker placed over the column (it ignores layout, shown or not) keeps its own scale.
        if (const auto* element = entry->GetComponent<platform::ui::LayoutElement>();
            element != nullptr && element->IgnoreLayout()) {
            continue;
        }
        if (auto* transform = platform::ui::Transform::Of(entry)) {
            transform->SetLocalScale({fit.scale, fit.scale, 1.0f});
        }
    }
}

} // namespace orvel::meta::main_screen
