#include "platform/ui/widgets/Text.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectBounds.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Sprite.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <list>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvel::platform::ui {

namespace {

// Everything that changes a rich text's runs and where they go.
struct RichKey {
    const UISystem* ui = nullptr; // resolves the inline sprites
    std::string text;
    Color color;
    int fontSize = 0;
    bool bold = false;
    int alignment = 0;
    bool wrap = false;
    Rect rect;
    friend bool operator==(const RichKey&, const RichKey&) = default;
};

struct RichKeyHash {
    size_t operator()(const RichKey& key) const {
        size_t h = std::hash<std::string>{}(key.text);
        const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const UISystem*>{}(key.ui));
        for (const float v : {key.color.r, key.color.g, key.color.b, key.color.a, key.rect.x, key.rect.y,
                              key.rect.width, key.rect.height}) {
            mix(std::hash<float>{}(v));
        }
        mix(static_cast<size_t>(key.fontSize));
        mix(static_cast<size_t>(key.alignment) << 2 | static_cast<size_t>(key.bold) << 1 |
            static_cast<size_t>(key.wrap));
        return h;
    }
};

// A parsed and laid-out rich text, shared by every label that shows it.
struct RichEntry {
    RichKey key;
    RichTextDocument document;
    RichTextLayout layout;
    std::vector<SpritePtr> sprites; // per run; null for text runs
};

// The rich texts shown lately, at most kKept of them (the least recently used goes first): a label that
// shows a text seen before takes its runs and pieces from here and allocates nothing. A text longer than
// kLongestKept is laid out for its label alone, so the kept ones stay small. Main thread only.
class RichTexts {
public:
    static constexpr size_t kKept = 1024;
    static constexpr size_t kLongestKept = 4096;

    static RichTexts& Shared() {
        static RichTexts texts;
        return texts;
    }

    // The entry for `key` (the scratch key of Lookup), made by `make` when missing.
    template <typename Make> std::shared_ptr<const RichEntry> Find(const RichKey& key, Make&& make) {
        if (auto it = m_entries.find(key); it != m_entries.end()) {
            m_order.splice(m_order.begin(), m_order, it->second);
            return *it->second;
        }
        auto entry = std::make_shared<RichEntry>();
        entry->key = key;
        make(*entry);
        if (key.text.size() > kLongestKept) {
            return entry;
        }
        if (m_entries.size() >= kKept) {
            m_entries.erase(m_order.back()->key);
            m_order.pop_back();
        }
        m_order.push_front(entry);
        m_entries.emplace(key, m_order.begin());
        return entry;
    }

    // A reusable key: filling it keeps the text's capacity, so a lookup allocates nothing.
    RichKey& Lookup() { return m_lookup; }

    void Forget(const UISystem* ui) {
        for (auto it = m_order.begin(); it != m_order.end();) {
            if ((*it)->key.ui == ui) {
                m_entries.erase((*it)->key);
                it = m_order.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // Most recently used first.
    std::list<std::shared_ptr<RichEntry>> m_order;
    std::unordered_map<RichKey, std::list<std::shared_ptr<RichEntry>>::iterator, RichKeyHash> m_entries;
    RichKey m_lookup;
};

} // namespace

// The entry a label shows (kept while its text, style and rectangle stay the same).
ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
struct Text::RichCache {
    ORVEL_WARNINGS_END
    std::shared_ptr<const RichEntry> entry;
};

void ForgetRichTexts(const UISystem* ui) {
    RichTexts::Shared().Forget(ui);
}

Text::Text() {
    SetColor(Color{0.196f, 0.196f, 0.196f, 1.0f});
}

Text::~Text() {
    Unsubscribe();
}

void Text::SetText(std::string text) {
    ClearLocalizedString();
    ApplyText(std::move(text), false);
}

void Text::SetFallbackText(std::string text) {
    if (!m_localized) {
        SetText(std::move(text));
    } else if (!m_sourceLocalized) {
        ApplyText(std::move(text), false);
    }
}

void Text::RefreshText() {
    if (!m_sourceLocalized && PassesPlainText()) {
        m_text.assign(m_sourceText); // into the storage it has: a long text set each frame is not allocated anew
    } else {
        m_text = FilterText(m_sourceText, m_sourceLocalized);
    }
    m_fitChecked = false;
    m_cutValid = false;
}

void Text::SetCharArray(std::string_view characters) {
    ClearLocalizedString();
    m_sourceText.assign(characters);
    m_sourceLocalized = false;
    if (PassesPlainText()) {
        m_text.assign(characters);
        m_fitChecked = false;
        m_cutValid = false;
    } else {
        RefreshText();
    }
}

void Text::ReserveText(size_t size) {
    m_sourceText.reserve(size);
    m_text.reserve(size);
}

void Text::ApplyText(std::string text, bool localized) {
    m_sourceText = std::move(text);
    m_sourceLocalized = localized;
    RefreshText();
}

std::string Text::FilterText(std::string text, bool localized) {
    if (!localized) {
        return text;
    }
    const UISystem* ui = UISystem::Current();
    const LocalizedTextFilter* filter = ui != nullptr ? &ui->GetLocalizedTextFilter() : nullptr;
    return filter != nullptr && *filter ? (*filter)(text) : text;
}

void Text::SetFontSize(int size) {
    m_fontSize = std::max(1, size);
    m_fitChecked = false;
    m_cutValid = false;
}

void Text::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    m_fitChecked = false;
    m_cutValid = false;
}

void Text::SetEllipsis(bool value) {
    m_ellipsis = value;
    m_fitChecked = false;
    m_cutValid = false;
}

namespace {

// The measure rounds; a text this much over its box still reads whole.
constexpr float kFitSlack = 1.0f;

// The ellipsis's text: one character, so that it never splits.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool IsLineControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// The text on one line: every C0 control and DEL as a space. Empty when there is none (the text is its own line).
std::string OneLine(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return IsLineControl(static_cast<unsigned char>(c)); })) {
        return {};
    }
    std::string line(text);
    for (char& c : line) {
        if (IsLineControl(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    return line;
}

// The longest start of `line` that ends at a character, not before a combining mark, and with the ellipsis
// after it is at most `width` wide; then without its trailing spaces, and the ellipsis.
std::string CutToWidth(std::string_view line, float width, float fontSize, bool bold, const UISystem& ui) {
    std::vector<size_t> ends; // candidate prefix lengths, growing
    for (size_t at = utf8::NextBoundary(line, 0); at < line.size(); at = utf8::NextBoundary(line, at)) {
        if (!utf8::IsCombiningMark(utf8::DecodeAt(line, at).value)) {
            ends.push_back(at);
        }
    }
    std::string candidate;
    const auto fits = [&](size_t end) {
        candidate.assign(line.substr(0, end));
        candidate.append(kEllipsis);
        return ui.MeasureText(candidate, fontSize, 0.0f, bold).x <= width;
    };
    // Widths grow with the prefix: the last candidate that fits.
    size_t low = 0, high = ends.size();
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (fits(ends[mid])) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    std::string cut(line.substr(0, low > 0 ? ends[low - 1] : 0));
    while (!cut.empty() && cut.back() == ' ') {
        cut.pop_back();
    }
    cut.append(kEllipsis);
    return cut;
}

} // namespace

std::string_view Text::GetShownText(float width) const {
    if (!m_ellipsis) {
        return m_text;
    }
    if (!m_cutValid || m_cutWidth != width) {
        m_cutValid = true;
        m_cutWidth = width;
        m_cut = OneLine(m_text);
        const std::string_view line = m_cut.empty() ? std::string_view(m_text) : std::string_view(m_cut);
        const UISystem* ui = UISystem::Current();
        const auto fontSize = static_cast<float>(m_fontSize);
        const bool bold = m_fontStyle == FontStyle::Bold;
        if (ui != nullptr && ui->MeasureText(line, fontSize, 0.0f, bold).x > width + kFitSlack) {
            m_cut = CutToWidth(line, width, fontSize, bold, *ui);
        }
    }
    return m_cut.empty() ? std::string_view(m_text) : std::string_view(m_cut);
}

bool Text::FitChecked(const Rect& rect) const {
    const Vector2 box{rect.width, rect.height};
    if (m_fitChecked && m_fitBox == box) {
        return true;
    }
    m_fitChecked = true;
    m_fitBox = box;
    return false;
}

TextAnchor Text::GetEffectiveAlignment() const {
    if (!m_rightToLeft) {
        return m_alignment;
    }
    const int a = static_cast<int>(m_alignment);
    const int column = a % 3;
    return static_cast<TextAnchor>(a - column + (2 - column));
}

void Text::SetLocalizedString(const l10n::LocalizedString& reference) {
    Unsubscribe();
    m_localized = std::make_unique<l10n::LocalizedString>(reference);
    if (IsActiveAndEnabled()) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::ClearLocalizedString() {
    Unsubscribe();
    m_localized.reset();
}

void Text::RefreshLocalized() {
    if (!m_localized) {
        return;
    }
    const UISystem* ui = UISystem::Current();
    l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization == nullptr || m_localized->IsEmpty()) {
        return;
    }
    ApplyText(m_localized->GetLocalizedString(*localization), true);
}

void Text::Subscribe() {
    if (!m_localized || m_stringSubscription != 0) {
        return;
    }
    ObjectRef<Text> self(this);
    m_stringSubscription = m_localized->SubscribeChanged([self] {
        if (Text* text = self.Get()) {
            text->RefreshLocalized();
        }
    });
    const UISystem* ui = UISystem::Current();
    m_subscribedLocalization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (m_subscribedLocalization != nullptr) {
        m_localeSubscription = m_subscribedLocalization->SubscribeLocaleChanged([self](const l10n::Locale&) {
            if (Text* text = self.Get()) {
                text->RefreshLocalized();
            }
        });
    }
}

void Text::Unsubscribe() {
    if (m_localized && m_stringSubscription != 0) {
        m_localized->UnsubscribeChanged(m_stringSubscription);
    }
    m_stringSubscription = 0;
    // The localization may have been replaced meanwhile; only the one we subscribed to is told.
    const UISystem* ui = UISystem::Current();
    if (m_subscribedLocalization != nullptr && m_localeSubscription != 0 && ui != nullptr &&
        ui->GetLocalization() == m_subscribedLocalization) {
        m_subscribedLocalization->UnsubscribeLocaleChanged(m_localeSubscription);
    }
    m_localeSubscription = 0;
    m_subscribedLocalization = nullptr;
}

void Text::OnEnable() {
    if (m_localized) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::OnDisable() {
    Unsubscribe();
}

void Text::OnDestroy() {
    Unsubscribe();
}

namespace {

// Where a text sits, for the log: its object's names from the root.
std::string PathOf(const GameObject* object) {
    std::string path;
    for (; object != nullptr; object = object->GetParent()) {
        path = path.empty() ? object->GetName() : object->GetName() + "/" + path;
    }
    return path;
}

// Whether this label was checked with this text, box, font size and style before (hashes, at most kMaxChecked;
// a repeated text allocates nothing here). Asked only when the label's own mark was cleared, so a label
// switching between texts is still logged once for each.
bool CheckedBefore(const Text& text, const Rect& rect) {
    static constexpr size_t kMaxChecked = 1 << 16;
    static std::unordered_set<uint64_t> checked;
    uint64_t hash = std::hash<std::string_view>{}(text.GetText());
    const auto mix = [&hash](uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(reinterpret_cast<uintptr_t>(&text));
    mix(std::bit_cast<uint32_t>(rect.width));
    mix(std::bit_cast<uint32_t>(rect.height));
    mix(static_cast<uint64_t>(text.GetFontSize()) << 1 | static_cast<uint64_t>(text.GetFontStyle()));
    if (checked.contains(hash)) {
        return true;
    }
    if (checked.size() >= kMaxChecked) {
        checked.clear();
    }
    checked.insert(hash);
    return false;
}

// A logged text is cut to this many bytes (at a code point) and its length: a hostile one can be a megabyte.
constexpr size_t kLoggedTextBytes = 200;

// The text in quotes, cut with its length after it when it is longer.
std::string LoggedText(std::string_view text) {
    if (text.size() <= kLoggedTextBytes) {
        return fmt::format("'{}'", text);
    }
    size_t end = kLoggedTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return fmt::format("'{}...' ({} bytes)", text.substr(0, end), text.size());
}

// Whether the rectangles together cover all of `area` (an empty area is covered).
bool Covers(std::span<const Rect> rects, const Rect& area) {
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return true;
    }
    // Every edge inside the area splits it into cells; each cell must lie in some rectangle.
    std::vector<float> xs{area.XMin(), area.XMax()}, ys{area.YMin(), area.YMax()};
    for (const Rect& r : rects) {
        for (const float x : {r.XMin(), r.XMax()}) {
            if (x > area.XMin() && x < area.XMax()) {
                xs.push_back(x);
            }
        }
        for (const float y : {r.YMin(), r.YMax()}) {
            if (y > area.YMin() && y < area.YMax()) {
                ys.push_back(y);
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            const Vector2 centre{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
            if (std::none_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(centre); })) {
                return false;
            }
        }
    }
    return true;
}

// The scroll view whose viewport is `mask`: on the mask itself, or on its parent with the mask as its viewport (or
// none named, the mask its scrolled child).
const ScrollRect* ScrollOf(const GameObject& mask) {
    const RectTransform* rt = RectTransform::Of(&mask);
    if (const auto* scroll = mask.GetComponent<ScrollRect>();
        scroll != nullptr && (scroll->GetViewport() == nullptr || scroll->GetViewport() == rt)) {
        return scroll;
    }
    const GameObject* parent = mask.GetParent();
    const auto* scroll = parent != nullptr ? parent->GetComponent<ScrollRect>() : nullptr;
    return scroll != nullptr && (scroll->GetViewport() == nullptr || scroll->GetViewport() == rt) ? scroll : nullptr;
}

// The nearest button whose subtree holds `object` (its own object included), or null.
const GameObject* ButtonAbove(const GameObject* object) {
    for (; object != nullptr; object = object->GetParent()) {
        if (object->GetComponent<Button>() != nullptr) {
            return object;
        }
    }
    return nullptr;
}

// What backs a label inside a button, in the label's own space: the button's rectangle and those of the pictures
// (graphics other than text that show: colour not transparent) drawn before the label in the button's subtree.
struct Backing {
    const GameObject* label;
    Matrix2D toLabel; // world to the label's space
    std::vector<Rect> rects;

    // Walks `object`'s subtree in draw order; false once it reached the label.
    bool Collect(const GameObject& object) {
        if (&object == label) {
            return false;
        }
        if (!object.IsActiveInHierarchy()) {
            return true;
        }
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            const auto* graphic = ComponentAs<const Graphic>(object.GetComponentAt(i));
            if (graphic == nullptr || !graphic->IsEnabled() || ComponentAs<const Text>(graphic) != nullptr ||
                graphic->GetDrawColor().a <= 0.0f) {
                continue;
            }
            if (const RectTransform* rt = graphic->GetRectTransform()) {
                rects.push_back(BoundsOf(toLabel * LocalToWorldOf(&object), rt->GetRect()));
            }
        }
        for (size_t i = 0; i < object.GetChildCount(); ++i) {
            if (!Collect(*object.GetChild(i))) {
                return false;
            }
        }
        return true;
    }
};

// Where a text is drawn in its own space: its laid-out block placed in its box by its alignment (its rich
// pieces' bounds when it has them), cut to the box when the text clips to it.
Rect DrawnExtent(const Text& text, Vector2 size, const Rect& rect, const RichTextLayout* rich, bool clip) {
    Rect extent;
    if (rich != nullptr && !rich->pieces.empty()) {
        extent = rich->pieces.front().rect;
        for (const RichTextPiece& piece : rich->pieces) {
            extent =
                Rect::MinMax(std::min(extent.XMin(), piece.rect.XMin()), std::min(extent.YMin(), piece.rect.YMin()),
                             std::max(extent.XMax(), piece.rect.XMax()), std::max(extent.YMax(), piece.rect.YMax()));
        }
    } else {
        const int a = static_cast<int>(text.GetEffectiveAlignment());
        static constexpr float kAlong[3] = {0.0f, 0.5f, 1.0f}; // left, centre, right; top, middle, bottom from the top
        extent = {rect.x + (rect.width - size.x) * kAlong[a % 3],
                  rect.YMax() - size.y - (rect.height - size.y) * kAlong[a / 3], size.x, size.y};
    }
    return clip ? extent.Intersect(rect) : extent;
}

// The extent without the slack a text may overhang by: `x` each side across, `y` each side up and down.
Rect Inset(const Rect& r, float x, float y) {
    const float dx = std::min(x, r.width * 0.5f), dy = std::min(y, r.height * 0.5f);
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Logs a text its box cannot hold (its rich layout's size when it has one), one that a mask above it cuts, and
// one inside a button that runs off what backs it there (the button and the pictures under the text); once for
// each label, text, box, font size and style it is drawn at. False when it could not judge yet (a label
// collapsed to no size on the screen): it is checked again when next drawn.
bool CheckFits(const Text& text, std::string_view shown, bool wrap, const Rect& rect, const RichTextLayout* rich,
               const DrawContext& context, bool clip) {
    const Matrix2D& toScreen = context.ToScreen();
    if (std::abs(toScreen.Determinant()) < 1e-6f) {
        return false;
    }
    if (CheckedBefore(text, rect)) {
        return true;
    }
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return true;
    }
    const bool bold = text.GetFontStyle() == Text::FontStyle::Bold;
    const auto fontSize = static_cast<float>(text.GetFontSize());
    // A single line reads whole in a box at least as high as its font; its measured height varies with bold and
    // rich runs, so a text is more than one line only past one and a half plain lines.
    const float line = ui->MeasureText("A", fontSize, 0.0f, false).y;
    // The lines may overhang the box by a quarter line (the font's leading and descenders) and still read whole.
    const float overhang = std::max(kFitSlack, line * 0.25f);
    UISystem::TextExtent extent;
    if (rich != nullptr) {
        extent.size = rich->size;
    } else {
        // Laid out no further than the verdict needs: a line past what the box holds (two at least, past one and a
        // half), and a long unwrapped line until it passes the box's width. Any text cut short does not fit.
        const float ownLine = ui->MeasureText("A", fontSize, 0.0f, bold).y;
        const size_t maxLines =
            ownLine > 0.0f
                ? std::max<size_t>(2, static_cast<size_t>(std::max(0.0f, rect.height + overhang) / ownLine) + 1)
                : SIZE_MAX;
        extent = ui->MeasureTextWithin(shown, fontSize, wrap ? rect.width : 0.0f, bold, maxLines,
                                       std::max(0.0f, rect.width + kFitSlack));
    }
    const Vector2 size = extent.size;
    const bool tooHigh =
        size.y > rect.height + overhang && (size.y > line * 1.5f || fontSize > rect.height + kFitSlack);
    const GameObject* object = text.GetGameObject();
    if (extent.cutShort || size.x > rect.width + kFitSlack || tooHigh) {
        log::Write(log::Level::Warning,
                   fmt::format("[UI] text does not fit its box: {} at {} needs {}{:.0f} x {:.0f} in {:.0f} x {:.0f}",
                               LoggedText(text.GetText()), PathOf(object), extent.cutShort ? "over " : "", size.x,
                               size.y, rect.width, rect.height));
        return true;
    }
    // What shows of the text, less what it may overhang by.
    const Rect drawn = Inset(DrawnExtent(text, size, rect, rich, clip), kFitSlack, overhang * 0.5f);
    const Matrix2D toLabel = LocalToWorldOf(object).Inverse();
    bool cut = false;
    ForEachMaskAbove(*object, [&](const GameObject& mask, const RectTransform& rt) {
        const GameObject* above = &mask;
        const Rect clip = BoundsOf(toLabel * LocalToWorldOf(above), rt.GetRect());
        // Wholly outside, none of it shows (a row scrolled away); partly, the player reads a piece of it. A scroll
        // view's viewport cuts its content along the way it scrolls: there the cut piece is scrolled into view.
        Rect judged = drawn;
        if (const ScrollRect* scroll = ScrollOf(*above)) {
            if (scroll->GetHorizontal()) {
                judged.x = std::clamp(judged.x, clip.XMin(), std::max(clip.XMin(), clip.XMax() - judged.width));
            }
            if (scroll->GetVertical()) {
                judged.y = std::clamp(judged.y, clip.YMin(), std::max(clip.YMin(), clip.YMax() - judged.height));
            }
        }
        if (drawn.Overlaps(clip) && !Covers(std::span(&clip, 1), judged)) {
            const Rect onScreen = BoundsOf(toScreen, drawn), maskOnScreen = BoundsOf(toScreen, clip);
            log::Write(log::Level::Warning,
                       fmt::format("[UI] text is cut by its mask: {} at {} spans {:.0f}..{:.0f} x {:.0f}..{:.0f} on "
                                   "the screen, the mask of {} {:.0f}..{:.0f} x {:.0f}..{:.0f}",
                                   LoggedText(text.GetText()), PathOf(object), onScreen.XMin(), onScreen.XMax(),
                                   onScreen.YMin(), onScreen.YMax(), PathOf(above), maskOnScreen.XMin(),
                                   maskOnScreen.XMax(), maskOnScreen.YMin(), maskOnScreen.YMax()));
            cut = true;
        }
        return !cut;
    });
    if (cut) {
        return true;
    }
    if (const GameObject* button = ButtonAbove(object)) {
        Backing backing{object, toLabel, {}};
        if (const RectTransform* rt = RectTransform::Of(button)) {
            backing.rects.push_back(BoundsOf(toLabel * LocalToWorldOf(button), rt->GetRect()));
        }
        backing.Collect(*button);
        if (!Covers(backing.rects, drawn)) {
            log::Write(log::Level::Warning,
                       fmt::format("[UI] text leaves its button: {} at {} spans {:.0f}..{:.0f} x {:.0f}..{:.0f}, "
                                   "past {} and the pictures under it",
                                   LoggedText(text.GetText()), PathOf(object), drawn.XMin(), drawn.XMax(), drawn.YMin(),
                                   drawn.YMax(), PathOf(button)));
        }
    }
    return true;
}

} // namespace

void Text::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr || m_text.empty()) {
        return;
    }
    const Rect rect = rt->GetRect();
    const int a = static_cast<int>(GetEffectiveAlignment());
    static constexpr render::HAlign kH[3] = {render::HAlign::Left, render::HAlign::Center, render::HAlign::Right};
    static constexpr render::VAlign kV[3] = {render::VAlign::Top, render::VAlign::Middle, render::VAlign::Bottom};
    const bool clip = m_verticalOverflow == VerticalWrapMode::Truncate;
    const RichCache* rich = m_richText ? Rich(rect) : nullptr;
    const std::string_view shown = rich == nullptr ? GetShownText(rect.width) : std::string_view(m_text);
    const bool wrap = !m_ellipsis && m_horizontalOverflow == HorizontalWrapMode::Wrap;
    // Checked against the masks above the text, before its own clip.
    if (!FitChecked(rect) &&
        !CheckFits(*this, shown, wrap, rect, rich != nullptr ? &rich->entry->layout : nullptr, context, clip)) {
        m_fitChecked = false;
    }
    if (clip) {
        context.PushClip(rect);
    }
    if (rich == nullptr) {
        context.Text(rect, shown, static_cast<float>(m_fontSize), GetDrawColor(), kH[a % 3], kV[a / 3], wrap,
                     m_fontStyle == FontStyle::Bold);
    } else {
        const RichEntry& shown = *rich->entry;
        for (const RichTextPiece& piece : shown.layout.pieces) {
            const RichTextRun& run = shown.document.runs[piece.run];
            if (const SpritePtr& sprite = shown.sprites[piece.run]) {
                context.Sprite(piece.rect, sprite->texture, sprite->rect, Color{1, 1, 1, run.color.a}, sprite->name);
            } else {
                context.Text(piece.rect, piece.text, run.fontSize, run.color, render::HAlign::Left, render::VAlign::Top,
                             false, run.bold);
            }
        }
    }
    if (clip) {
        context.PopClip();
    }
}

const Text::RichCache* Text::Rich(const Rect& rect) const {
    if (m_text.find_first_of("<&") == std::string::npos) {
        return nullptr;
    }
    const UISystem* ui = UISystem::Current();
    const Color color = GetDrawColor();
    const bool bold = m_fontStyle == FontStyle::Bold;
    const bool wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    const int alignment = static_cast<int>(GetEffectiveAlignment());
    if (m_rich == nullptr) {
        m_rich = std::make_unique<RichCache>();
    }
    const RichEntry* shown = m_rich->entry.get();
    const bool same = shown != nullptr && shown->key.ui == ui && shown->key.text == m_text &&
                      shown->key.color == color && shown->key.fontSize == m_fontSize && shown->key.bold == bold &&
                      shown->key.wrap == wrap && shown->key.alignment == alignment && shown->key.rect == rect;
    if (!same) {
        RichTexts& texts = RichTexts::Shared();
        RichKey& key = texts.Lookup();
        key.ui = ui;
        key.text.assign(m_text);
        key.color = color;
        key.fontSize = m_fontSize;
        key.bold = bold;
        key.wrap = wrap;
        key.alignment = alignment;
        key.rect = rect;
        m_rich->entry = texts.Find(key, [&](RichEntry& entry) {
            entry.document = ParseRichText(m_text, color, static_cast<float>(m_fontSize), bold);
            entry.sprites.assign(entry.document.runs.size(), nullptr);
            for (size_t i = 0; i < entry.document.runs.size(); ++i) {
                if (!entry.document.runs[i].sprite.empty() && ui != nullptr) {
                    entry.sprites[i] = ui->ResolveSprite(entry.document.runs[i].sprite);
                }
            }
            if (entry.document.rich) {
                entry.layout = LayoutRichText(entry.document, rect, wrap, alignment % 3, alignment / 3);
            }
        });
    }
    return m_rich->entry->document.rich ? m_rich.get() : nullptr;
}

std::string Text::GetLinkAt(Vector2 localPoint) const {
    const RectTransform* rt = GetRectTransform();
    const RichCache* rich = m_richText && rt != nullptr ? Rich(rt->GetRect()) : nullptr;
    if (rich == nullptr) {
        return {};
    }
    for (const RichTextPiece& piece : rich->entry->layout.pieces) {
        const std::string& link = rich->entry->document.runs[piece.run].link;
        if (!link.empty() && piece.rect.Contains(localPoint)) {
            return link;
        }
    }
    return {};
}

bool Text::ClickLinkAt(Vector2 localPoint) {
    const std::string link = GetLinkAt(localPoint);
    if (link.empty()) {
        return false;
    }
    m_linkClicked.Invoke(link);
    return true;
}

float Text::GetPreferredWidth() const {
    const UISystem* ui = UISystem::Current();
    return ui != nullptr
               ? ui->MeasureText(m_text, static_cast<float>(m_fontSize), 0.0f, m_fontStyle == FontStyle::Bold).x
               : 0.0f;
}

float Text::GetPreferredHeight() const {
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return 0.0f;
    }
    const RectTransform* rt = GetRectTransform();
    const float width = m_horizontalOverflow == HorizontalWrapMode::Wrap && rt != nullptr ? rt->GetRect().width : 0.0f;
    return ui->MeasureText(m_text, static_cast<float>(m_fontSize), width, m_fontStyle == FontStyle::Bold).y;
}

} // namespace orvel::platform::ui
