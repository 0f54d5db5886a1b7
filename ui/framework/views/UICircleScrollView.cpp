/*
 * Lays cells out in a grid and recycles item instances between `_list`, the live ones in ascending
 * Index order, and `_pool`. SetData refills the list from the top; after that the scroll view's
 * value-changed event drives OnScroll, which drops items out of sight and then extends the list at
 * both ends. Both take items through GetFromPool and return them through ReleaseItem. An item's
 * Index is the unwrapped cell number, and it is reduced to a data entry only for Bind.
 */
#include "ui/framework/views/UICircleScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace orvel::ui {

using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using platform::ui::Vector2;

namespace {

// Rounds up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int count, int divisor) {
    return divisor > 0 ? (count + divisor - 1) / divisor : 0;
}

} // namespace

void UICircleScrollViewBase::Awake() {
    const RectTransform* own = RectTransform::Of(GetGameObject());
    const Vector2 size = own != nullptr ? own->GetSize() : Vector2{};
    ViewWidth = size.x;
    ViewHeight = size.y;
    const float pitch = SpaceX + ItemWidth;
    // A view narrower than one item still shows one column (a zero count would divide by zero below).
    ColNum = pitch > 0 ? std::max(1, static_cast<int>((ViewWidth + SpaceX) / pitch)) : 1;
    // Starts at 0, 0 because GetGridRect already takes the content's offset out of its result.
    VisibleRect = Rect{0, 0, ViewWidth, ViewHeight};
    if (ScrollRect* scroll = Scroll()) {
        scroll->SetVertical(true);
        scroll->SetHorizontal(false);
        m_listener = scroll->OnValueChanged().Subscribe([this](Vector2 delta) { OnScroll(delta); });
    }
}

void UICircleScrollViewBase::OnDestroy() {
    // The handler captures `this`, so the subscription must not outlive the view.
    m_listener.Reset();
}

ScrollRect* UICircleScrollViewBase::Scroll() {
    // The flag records the attempt, not its success, so a missing ScrollRect is looked up and
    // logged once rather than on each call.
    if (!m_scrollLookedUp) {
        m_scrollLookedUp = true;
        _scroll = GetComponent<ScrollRect>();
        if (_scroll.Get() == nullptr) {
            platform::log::Error("[UICircleScrollView] {} has no ScrollRect", GetGameObject()->GetPath());
        }
    }
    return _scroll.Get();
}

Vector2 UICircleScrollViewBase::ContentPosition() const {
    const ScrollRect* scroll = _scroll.Get();
    const RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    return content != nullptr ? content->GetAnchoredPosition() : Vector2{};
}

Vector2 UICircleScrollViewBase::LeftTopOf(int index) const {
    const int column = index % ColNum;
    const int row = index / ColNum;
    // With three columns and the default sizes, cell 7 is in column 1, row 2, at (110, -220).
    return {(ItemWidth + SpaceX) * static_cast<float>(column), -(ItemHeight + SpaceY) * static_cast<float>(row)};
}

// Unlike LeftTopOf, y grows downward here. The content's y rises as the list scrolls on, so at 200
// the default-sized cell 7 of three columns lies at 220 - 200 = 20.
platform::ui::Rect UICircleScrollViewBase::GetGridRect(int index) const {
    const Vector2 content = ContentPosition();
    const int column = index % ColNum;
    const int row = index / ColNum;
    return Rect{(ItemWidth + SpaceX) * static_cast<float>(column) - content.x,
                (ItemHeight + SpaceY) * static_cast<float>(row) - content.y, ItemWidth, ItemHeight};
}

bool UICircleScrollViewBase::Visible(const Rect& rect) const {
    return VisibleRect.Overlaps(rect);
}

void UICircleScrollViewBase::SizeContent() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (content == nullptr) {
        return;
    }
    const float columns = static_cast<float>(ColNum);
    const float rows = static_cast<float>(RowNum);
    // The last column and row have no gap after them. With no rows the height formula gives
    // -SpaceY, and the viewport size takes over as the minimum.
    const Vector2 size{std::max(ItemWidth * columns + SpaceX * (columns - 1), ViewWidth),
                       std::max(ItemHeight * rows + SpaceY * (rows - 1), ViewHeight)};
    // Pinned at its top-left corner, the content grows downward and the cells already placed stay
    // put. With both anchors on one point, the size delta is the size itself.
    content->SetPivot({0, 1});
    content->SetAnchors({0, 1}, {0, 1});
    content->SetSizeDelta(size);
}

void UICircleScrollViewBase::SetData(int count) {
    DataCount = std::max(0, count);
    RowNum = CeilDiv(DataCount, ColNum);
    SizeContent();
    if (ScrollRect* scroll = Scroll(); scroll != nullptr && scroll->GetContent() != nullptr) {
        scroll->GetContent()->SetAnchoredPosition({0, 0});
    }
    // A new start: the content grows again from the data's own rows.
    lastIndex = 0;
    const float pitch = ItemHeight + SpaceY;
    // A viewport 500 high with default sizes gives 510 / 110, cut to 4. The extra row below covers
    // the one partly in sight: 5 rows, or 15 items in three columns.
    const int k = pitch > 0 ? static_cast<int>(std::ceil(ViewHeight + SpaceY) / pitch) : 0;
    VisibleCount = ColNum * (k + 1);

    // Drops references to destroyed items first, because the loops below use the entries without a
    // null check.
    std::erase_if(_list, [](const auto& item) { return item.Get() == nullptr; });
    while (static_cast<int>(_list.size()) < VisibleCount) {
        CircleRollItemBase* item = GetFromPool();
        if (item == nullptr) {
            break;
        }
        _list.emplace_back(item);
    }
    for (int p = 0; p < static_cast<int>(_list.size()) && p < DataCount; ++p) {
        CircleRollItemBase& item = *_list[static_cast<size_t>(p)].Get();
        item.GetGameObject()->SetActive(true);
        item.Index = p;
        Bind(item, p);
        item.SetLeftTop(LeftTopOf(p));
    }
    // Items that no entry binds would show nothing (or an old entry): they wait in the pool instead.
    while (static_cast<int>(_list.size()) > DataCount) {
        ReleaseItem(*_list.back().Get());
        _list.pop_back();
    }
}

CircleRollItemBase* UICircleScrollViewBase::GetFromPool() {
    while (!_pool.empty()) {
        // A pooled item may have been destroyed in the meantime; such references are discarded
        // until a live one turns up.
        CircleRollItemBase* item = _pool.back().Get();
        _pool.pop_back();
        if (item != nullptr) {
            return item;
        }
    }
    CircleRollItemBase* prefab = ItemPrefab.Get();
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    if (prefab == nullptr || content == nullptr) {
        platform::log::Error("[UICircleScrollView] {}: no item template or no content to put items in",
                             GetGameObject()->GetPath());
        return nullptr;
    }
    platform::GameObject* copy = platform::ui::Instantiate(*prefab->GetGameObject(), content->GetGameObject());
    if (copy == nullptr) {
        return nullptr;
    }
    // New copies come out inactive, as pooled items do; the caller activates an item when it binds
    // it.
    copy->SetActive(false);
    auto* item = copy->GetComponent<CircleRollItemBase>();
    if (item == nullptr) {
        platform::log::Error("[UICircleScrollView] {}: the item template lost its item component",
                             GetGameObject()->GetPath());
        platform::Destroy(copy);
        return nullptr;
    }
    ++m_created;
    return item;
}

// Leaves `_list` alone: the caller must remove the item there, or it would be live and pooled at
// once.
void UICircleScrollViewBase::ReleaseItem(CircleRollItemBase& item) {
    item.GetGameObject()->SetActive(false);
    item.Reset();
    _pool.emplace_back(&item);
}

// Despite the name, the item is not added to `_list`; the caller inserts it at the end that keeps
// the order.
CircleRollItemBase* UICircleScrollViewBase::AppendItem(int index) {
    CircleRollItemBase* item = GetFromPool();
    if (item == nullptr) {
        return nullptr;
    }
    item->GetGameObject()->SetActive(true);
    item->Index = index;
    // With 5 entries, cell 12 shows entry 2. With no data, entry 0 fails the typed view's range
    // check and the item is cleared.
    Bind(*item, DataCount > 0 ? index % DataCount : 0);
    item->SetLeftTop(LeftTopOf(index));
    return item;
}

void UICircleScrollViewBase::OnScroll(Vector2) {
    if (DataCount == 0) {
        return;
    }
    // Runs backward so that an erase shifts only entries already visited.
    for (size_t n = _list.size(); n-- > 0;) {
        CircleRollItemBase* item = _list[n].Get();
        if (item != nullptr && Visible(GetGridRect(item->Index))) {
            item->GetGameObject()->SetActive(true);
            continue;
        }
        if (item != nullptr) {
            ReleaseItem(*item);
        }
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Nothing stayed in sight, as after a long jump, so there is no live cell to extend from.
    // Scanning upward from 0 restores the ascending order.
    if (_list.empty()) {
        for (int i = 0; i < DataCount; ++i) {
            if (Visible(GetGridRect(i))) {
                if (CircleRollItemBase* item = AppendItem(i)) {
                    _list.emplace_back(item);
                }
            }
        }
        return;
    }
    // The ends are the lowest and highest live cells because the list is ordered, and the pass
    // above has removed null references.
    const int first = _list.front()->Index;
    const int last = _list.back()->Index;
    for (int i = first - 1; i >= 0 && Visible(GetGridRect(i)); --i) {
        CircleRollItemBase* item = AppendItem(i);
        if (item == nullptr) {
            break;
        }
        // Cells are met in descending order, so putting each at the front keeps the list
        // ascending.
        _list.emplace(_list.begin(), item);
    }
    // Growing the content just ahead of the last live cell is what keeps the list endless.
    const int endMark = last + 3;
    if (endMark != lastIndex && endMark > DataCount) {
        lastIndex = endMark;
        RowNum = CeilDiv(endMark, ColNum);
        SizeContent();
    }
    // Counts from `last` as read before any insertion, which caps the additions at two.
    for (int i = last + 1; i <= last + 2 && Visible(GetGridRect(i)); ++i) {
        CircleRollItemBase* item = AppendItem(i);
        if (item == nullptr) {
            break;
        }
        _list.emplace_back(item);
    }
}

std::vector<CircleRollItemBase*> UICircleScrollViewBase::LiveItems() const {
    std::vector<CircleRollItemBase*> out;
    out.reserve(_list.size());
    for (const auto& item : _list) {
        // Items destroyed since the last scroll or SetData may still have an entry here.
        if (item.Get() != nullptr) {
            out.push_back(item.Get());
        }
    }
    return out;
}

} // namespace orvel::ui
