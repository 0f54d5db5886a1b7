/*
 * Turns tagged text into runs of one style each and places those runs as positioned pieces inside
 * a rectangle. The parser walks the text once, keeping the current style and a stack of saved
 * styles; a text whose tags do not balance comes back as one plain run. Layout then cuts the runs
 * into words, spaces and sprites, breaks them into lines, measures the line heights and only then
 * aligns, because alignment needs the finished totals. The line buffers are static and shared by
 * successive layouts, so one layout must end before the next begins.
 */
#include "platform/ui/widgets/RichText.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Text.h"
#include "platform/l10n/BidiControls.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Sprite.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

namespace orvel::platform::ui {
namespace {

// The tags that open a frame and need a closer. A sprite is missing here because it stands alone
// and never goes on the stack.
enum class Tag : uint8_t { Bold, Color, Alpha, Size, Link };

// One open tag. Its state is saved right after a flush, so the text in it is empty and just the
// style matters.
struct Frame {
    Tag tag;
    RichTextRun state; // the style before the tag opened
};

// Spaces at both ends, and the slash of a self-closing tag at the end.
std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s, " "), " /");
}

std::string_view Unquote(std::string_view s) {
    // Trimming comes before the quote check, so spaces and slashes inside quotes survive while
    // those at the end of an unquoted value are lost: "a/" in quotes stays a/, but bare a/ becomes
    // a.
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// Matching is exact and case-sensitive: "red" is found, "Red" is not, and the tag that used it
// then stays in the text.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {{"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
                                       {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
                                       {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
                                       {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
                                       {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.color;
        }
    }
    return std::nullopt;
}

// Accepts a whole number or fraction above 0 and up to 1000. Trailing characters fail, so "12px"
// is refused, and writing the test as !(value > 0) also refuses NaN, which a plain value <= 0
// would let through.
std::optional<float> Number(std::string_view s) {
    float value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || !(value > 0) || value > 1000) {
        return std::nullopt;
    }
    return value;
}

// The value of "name=value" (or of "name value=..." for sprite), or nullopt when `tag` is not that tag.
std::optional<std::string_view> Value(std::string_view tag, std::string_view name) {
    // The equals sign must follow the name directly: "color=red" matches, "color =red" does not.
    // The size check comes before the index, so a bare "color" is never read past its end.
    if (!tag.starts_with(name) || tag.size() <= name.size() || tag[name.size()] != '=') {
        return std::nullopt;
    }
    return Unquote(tag.substr(name.size() + 1));
}

// Each entity is decoded once, since reading goes on after it: "&amp;lt;" gives the text "&lt;",
// not "<".
const std::pair<std::string_view, char> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};

// What a tag did: applied, not a tag at all (its text stays), or left the tags unbalanced (the whole text is
// then plain).
enum class TagResult : uint8_t { Applied, Unknown, Unbalanced };

// One parse of a text: runs of one style each, the styles set by the tags around them.
class RichTextParser {
public:
    RichTextParser(std::string_view text, Color color, float fontSize, bool bold)
        : m_text(text), m_color(color), m_fontSize(fontSize),
          m_bold(bold), m_current{{}, {}, {}, color, fontSize, bold} {}

    // Meant to be called once per parser, because the document is moved out on return.
    RichTextDocument Parse() {
        if (m_text.find_first_of("<&") == std::string_view::npos) {
            return Plain();
        }
        for (size_t i = 0; i < m_text.size();) {
            const char c = m_text[i];
            if (c == '&') {
                i += DecodeEntity(i);
                continue;
            }
            // A "<" with no ">" after it is ordinary text, as in "a < b".
            const size_t close = c == '<' ? m_text.find('>', i) : std::string_view::npos;
            if (close == std::string_view::npos) {
                m_current.text.push_back(c);
                ++i;
                continue;
            }
            const TagResult result = ApplyTag(Trim(m_text.substr(i + 1, close - i - 1)));
            if (result == TagResult::Unbalanced) {
                return Plain();
            }
            // Only the "<" is kept as text and reading resumes right behind it, so a real tag
            // further in is still found. In "<x <b>hi</b>" the first try reads "x <b", which is
            // unknown; the scan then reaches "<b>" and applies it.
            if (result == TagResult::Unknown) {
                m_current.text.push_back(c);
                ++i;
                continue;
            }
            m_anyMarkup = true;
            i = close + 1;
        }
        // Alphas may stay open to the end; any other open tag makes the text plain.
        while (!m_stack.empty() && m_stack.back().tag == Tag::Alpha) {
            m_stack.pop_back();
        }
        // Without a tag or entity applied, the text is plain even if it holds "<" or "&". The
        // stack check also catches an unclosed tag, such as "<b>hi".
        if (!m_stack.empty() || !m_anyMarkup) {
            return Plain();
        }
        Flush();
        m_doc.rich = true;
        return std::move(m_doc);
    }

private:
    // Starts over from the source text, dropping the runs made so far, so tags and entities show
    // exactly as written. It gives one run even for an empty text, whereas a rich document can
    // have none, as for "<b></b>".
    RichTextDocument Plain() {
        m_doc.rich = false;
        m_doc.runs.clear();
        m_doc.runs.push_back(RichTextRun{std::string(m_text), {}, {}, m_color, m_fontSize, m_bold});
        return std::move(m_doc);
    }

    // Ends the current run and keeps its style for the next one. It has to come before any change
    // of style, or text already gathered would take the new style; empty text adds no run.
    void Flush() {
        if (!m_current.text.empty()) {
            m_doc.runs.push_back(m_current);
            m_current.text.clear();
        }
    }

    // False past the deepest nesting allowed.
    bool Open(Tag tag) {
        // Flushing first gives the text before the tag its old style and leaves the saved state
        // without text, so it cannot be emitted twice.
        Flush();
        m_stack.push_back({tag, m_current});
        return m_stack.size() <= kMaxRichTextDepth;
    }

    // The entity at `i` as its character, or the '&' itself; the count of characters read.
    size_t DecodeEntity(size_t i) {
        for (const auto& [entity, character] : kEntities) {
            if (m_text.substr(i).starts_with(entity)) {
                m_current.text.push_back(character);
                m_anyMarkup = true;
                return entity.size();
            }
        }
        m_current.text.push_back('&');
        return 1;
    }

    TagResult ApplyTag(std::string_view tag) {
        if (tag.starts_with('/')) {
            return Close(tag);
        }
        if (tag == "b") {
            const bool ok = Open(Tag::Bold);
            m_current.bold = true;
            return ok ? TagResult::Applied : TagResult::Unbalanced;
        }
        if (auto value = Value(tag, "color")) {
            return ApplyColor(*value);
        }
        if (auto value = Value(tag, "alpha")) {
            return ApplyAlpha(*value);
        }
        if (auto value = Value(tag, "size")) {
            std::optional<float> size = Number(*value);
            // The value is checked before the frame is opened, so a refused tag leaves the stack
            // alone. Its closer then finds no matching frame and makes the whole text plain.
            if (!size) {
                return TagResult::Unknown;
            }
            const bool ok = Open(Tag::Size);
            m_current.fontSize = *size;
            return ok ? TagResult::Applied : TagResult::Unbalanced;
        }
        if (auto value = Value(tag, "link")) {
            const bool ok = Open(Tag::Link);
            m_current.link = std::string(*value);
            return ok ? TagResult::Applied : TagResult::Unbalanced;
        }
        if (tag.starts_with("sprite ") || tag.starts_with("sprite=")) {
            return AddSprite(tag);
        }
        return TagResult::Unknown;
    }

    TagResult Close(std::string_view tag) {
        static constexpr std::pair<std::string_view, Tag> kClosers[] = {{"/b", Tag::Bold},
                                                                        {"/color", Tag::Color},
                                                                        {"/alpha", Tag::Alpha},
                                                                        {"/size", Tag::Size},
                                                                        {"/link", Tag::Link}};
        const auto closer = std::find_if(std::begin(kClosers), std::end(kClosers),
                                         [&](const auto& entry) { return entry.first == tag; });
        // An alpha left open ends where the tag around it closes.
        while (closer != std::end(kClosers) && closer->second != Tag::Alpha && !m_stack.empty() &&
               m_stack.back().tag == Tag::Alpha) {
            m_stack.pop_back();
        }
        if (closer == std::end(kClosers)) {
            return TagResult::Unknown;
        }
        // Tags must close in reverse order: "<b><size=20>x</b>" finds the size on top and is
        // unbalanced.
        if (m_stack.empty() || m_stack.back().tag != closer->second) {
            return TagResult::Unbalanced;
        }
        Flush();
        // The saved style is moved out before the pop destroys its frame. It brings back the alpha
        // too, which is why alphas popped above need no restoring of their own.
        const RichTextRun before = std::move(m_stack.back().state);
        m_stack.pop_back();
        m_current.color = before.color;
        m_current.fontSize = before.fontSize;
        m_current.bold = before.bold;
        m_current.link = before.link;
        return TagResult::Applied;
    }

    TagResult ApplyColor(std::string_view value) {
        Color parsed;
        std::optional<Color> named = NamedColor(value);
        if (!named && !(value.starts_with('#') && Color::TryParseHex(value, parsed))) {
            return TagResult::Unknown;
        }
        const bool ok = Open(Tag::Color);
        const Color chosen = named.value_or(parsed);
        // The color's alpha is scaled by the base alpha, so fading the whole text fades colored
        // parts as well: red over a base alpha of 0.5 gets 0.5. An alpha tag around the color has
        // no effect inside it and returns when the color closes.
        m_current.color = Color{chosen.r, chosen.g, chosen.b, chosen.a * m_color.a};
        return ok ? TagResult::Applied : TagResult::Unbalanced;
    }

    TagResult ApplyAlpha(std::string_view value) {
        unsigned alpha = 0;
        const std::string_view hex = value.starts_with('#') ? value.substr(1) : value;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), alpha, 16);
        // Exactly two hex digits are needed, with or without "#": "80" is 128, so 128 / 255 gives
        // about 0.5 of the base alpha, while "8" is refused.
        if (hex.size() != 2 || error != std::errc() || end != hex.data() + hex.size()) {
            return TagResult::Unknown;
        }
        bool ok = true;
        // An alpha right after an open alpha replaces it (so a run of them nests no deeper).
        if (!m_stack.empty() && m_stack.back().tag == Tag::Alpha) {
            // The frame of the first alpha is kept, so one closer goes back to the style before
            // the whole row of them. The flush lets the text so far keep the alpha it was written
            // under.
            Flush();
        } else {
            ok = Open(Tag::Alpha);
        }
        m_current.color.a = m_color.a * static_cast<float>(alpha) / 255.0f;
        return ok ? TagResult::Applied : TagResult::Unbalanced;
    }

    // "sprite=KEY" or "sprite name=KEY": a run of its own, in the style around it.
    TagResult AddSprite(std::string_view tag) {
        std::string_view rest = tag.substr(6);
        rest = Trim(rest);
        std::optional<std::string_view> key =
            rest.starts_with('=') ? std::optional(Unquote(rest.substr(1))) : Value(rest, "name");
        if (!key || key->empty()) {
            return TagResult::Unknown;
        }
        // Text gathered before the sprite must go out first to keep the reading order. The copy of
        // the current style also carries the link, so a sprite inside a link belongs to it.
        Flush();
        RichTextRun sprite = m_current;
        sprite.text.clear();
        sprite.sprite = std::string(*key);
        m_doc.runs.push_back(std::move(sprite));
        return TagResult::Applied;
    }

    // A view of the caller's text, which must live until the parse ends; the runs hold their own
    // strings.
    const std::string_view m_text;
    const Color m_color;
    const float m_fontSize;
    const bool m_bold;
    RichTextDocument m_doc;
    // The text gathered since the last flush and the style it will get. Its sprite key stays
    // empty; sprites are set on a copy.
    RichTextRun m_current;
    std::vector<Frame> m_stack;
    // Set by applied tags and by decoded entities, so a text with just "&lt;" still counts as
    // rich.
    bool m_anyMarkup = false;
};

} // namespace

RichTextDocument ParseRichText(std::string_view text, Color color, float fontSize, bool bold) {
    return RichTextParser(text, color, fontSize, bold).Parse();
}

// Makes text show literally when it is put inside markup: "a<b" becomes "a&lt;b", which the parser
// turns back. Escaping "&" as well keeps a written "&lt;" from being decoded to "<". Going byte by
// byte suits UTF-8, where these three characters never occur inside a longer sequence.
std::string EscapeRichText(std::string_view written) {
    const std::string text = l10n::StripBidiControls(std::string(written));
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Sizes text with the running UI's fonts; without a UI (tools, some tests), with a fixed estimate.
struct TextMeasure {
    // Null means the estimate: two bytes at size 20 measure 0.55 * 20 * 2 = 22 wide and 24 high.
    const UISystem* ui = nullptr;
    Vector2 operator()(std::string_view s, float size, bool bold) const {
        return ui != nullptr ? ui->MeasureText(s, size, 0.0f, bold)
                             : Vector2{0.55f * size * static_cast<float>(s.size()), 1.2f * size};
    }
};

// One word, run of spaces or sprite, with x counted from the start of its line. The text points
// into the document, so it is valid only as long as the document is.
struct LaidItem {
    size_t run;
    std::string_view text; // in the run's
    float x, width, height;
    bool space;
};

// The items of all lines, where each line starts and each line's height: kept between calls (main thread
// only), so laying out allocates only the pieces.
struct LineBuffers {
    std::vector<LaidItem> items;
    std::vector<size_t> lineStarts;
    std::vector<float> heights;
    std::string around;

    std::span<const LaidItem> Line(size_t l) const {
        // Needs the end entry that Finish adds. Starts of 0, 5, 9 mean two lines, with items 0 to
        // 4 and 5 to 8.
        return std::span<const LaidItem>(items.data() + lineStarts[l], lineStarts[l + 1] - lineStarts[l]);
    }
    size_t LineCount() const { return lineStarts.size() - 1; }
};

// Cuts the runs into words, spaces and sprites and breaks them into lines of the given width (when `wrap`).
class LineBreaker {
public:
    LineBreaker(LineBuffers& buffers, float width, bool wrap) : m_b(buffers), m_width(width), m_wrap(wrap) {
        // Clearing keeps the memory for reuse and drops the views left by the previous document.
        // The single 0 is the start of the first line.
        m_b.items.clear();
        m_b.lineStarts.assign(1, 0);
    }

    void NewLine() {
        m_b.lineStarts.push_back(m_b.items.size());
        m_x = 0;
    }

    void Place(size_t run, std::string_view text, float width, float height, bool space) {
        // Only a word or sprite can wrap, and only when something is before it, so one wider than
        // the line is placed whole and overflows. With a width of 100, a word of 60, a space of 10
        // and a word of 60 reach 130: the space is dropped and the second word starts the next
        // line at 0. The spaces go before NewLine, which records the item count as the new start.
        if (m_wrap && !space && m_x > 0 && m_x + width > m_width) {
            // Spaces that ended the line are not carried over.
            while (!LineEmpty() && m_b.items.back().space) {
                m_b.items.pop_back();
            }
            NewLine();
        }
        // Spaces straight after a line break in the text are dropped, while those that open the
        // first line stay as an indent.
        if (space && m_x == 0 && m_b.lineStarts.size() > 1 && LineEmpty()) {
            return;
        }
        m_b.items.push_back({run, text, m_x, width, height, space});
        m_x += width;
    }

    // Closes the last line. An empty document still gets one line, with no items.
    void Finish() { m_b.lineStarts.push_back(m_b.items.size()); }

private:
    bool LineEmpty() const { return m_b.items.size() == m_b.lineStarts.back(); }

    LineBuffers& m_b;
    float m_width;
    bool m_wrap;
    float m_x = 0;
};

void BreakIntoLines(const RichTextDocument& document, const TextMeasure& measure, LineBreaker& lines,
                    std::string& around) {
    for (size_t r = 0; r < document.runs.size(); ++r) {
        const RichTextRun& run = document.runs[r];
        if (!run.sprite.empty()) {
            Vector2 pixels;
            if (measure.ui != nullptr) {
                if (std::shared_ptr<const Sprite> sprite = measure.ui->ResolveSprite(run.sprite)) {
                    pixels = sprite->GetPixelSize();
                }
            }
            // A sprite is as wide as the font size times its aspect and as high as a line of text:
            // 64 by 32 pixels at size 20 takes 40. Without a usable pixel size it is laid out as
            // if square.
            const float aspect = pixels.x > 0 && pixels.y > 0 ? pixels.x / pixels.y : 1.0f;
            const float height = measure(" ", run.fontSize, run.bold).y;
            lines.Place(r, {}, run.fontSize * aspect, height, false);
            continue;
        }
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                lines.NewLine();
                rest.remove_prefix(1);
                continue;
            }
            const bool space = rest.front() == ' ';
            size_t end = space ? rest.find_first_not_of(' ') : rest.find_first_of(" \n");
            // The search gives npos at the end of the run, hence the min. The end is at least 1,
            // as the first character is never one the search stops at, so the loop always moves
            // on.
            end = std::min(end, rest.size());
            const std::string_view token = rest.substr(0, end);
            Vector2 size = measure(token, run.fontSize, run.bold);
            // Only the width is replaced. If "a a" measures 25 and "aa" 18, the space is 7 wide.
            if (space) {
                // Text measurers may trim blanks: a run of spaces is as wide as it widens text around it.
                ORVEL_GCC12_STRING_COPY_BEGIN
                around.assign("a").append(token).push_back('a');
                ORVEL_WARNINGS_END
                size.x = measure(around, run.fontSize, run.bold).x - measure("aa", run.fontSize, run.bold).x;
            }
            lines.Place(r, token, size.x, size.y, space);
            rest.remove_prefix(end);
        }
    }
    lines.Finish();
}

// Each line's height (its tallest item; an empty line is one space of the first run high); returns the total.
float MeasureLineHeights(const RichTextDocument& document, const TextMeasure& measure, LineBuffers& b) {
    b.heights.clear();
    float total = 0;
    for (size_t l = 0; l < b.LineCount(); ++l) {
        const std::span<const LaidItem> line = b.Line(l);
        float h = 0;
        for (const LaidItem& item : line) {
            h = std::max(h, item.height);
        }
        // Keeps blank lines visible: the middle line of "a\n\nb" has no items but still takes up
        // height.
        if (line.empty()) {
            h = document.runs.empty() ? 0.0f : measure(" ", document.runs.front().fontSize, false).y;
        }
        b.heights.push_back(h);
        total += h;
    }
    return total;
}

// Adds one line's items to the layout as pieces: pieces of one run that follow each other draw as one.
void AddLinePieces(const RichTextDocument& document, std::span<const LaidItem> line, float offset, float bottom,
                   RichTextLayout& layout) {
    for (const LaidItem& item : line) {
        // A word joins the last piece only if it has the same run and bottom and starts where that
        // piece ends; the 0.01 absorbs rounding in the summed widths. For "red fox" with widths
        // 30, 10 and 30, the piece grows from 30 to 40 with the space, and "fox" at x 40 makes it
        // 70. Sprite pieces have no text, so nothing merges into them.
        if (!layout.pieces.empty() && item.space == false && !layout.pieces.back().text.empty() &&
            layout.pieces.back().run == item.run && document.runs[item.run].sprite.empty() &&
            std::abs(layout.pieces.back().rect.XMax() - (offset + item.x)) < 0.01f &&
            layout.pieces.back().rect.y == bottom) {
            layout.pieces.back().text += item.text;
            layout.pieces.back().rect.width += item.width;
            continue;
        }
        if (item.space &&
            (layout.pieces.empty() || layout.pieces.back().run != item.run || layout.pieces.back().rect.y != bottom)) {
            continue; // a space that starts a run's piece only moves what follows
        }
        if (item.space) {
            layout.pieces.back().text += item.text;
            layout.pieces.back().rect.width += item.width;
            continue;
        }
        layout.pieces.push_back(
            {item.run, std::string(item.text), Rect{offset + item.x, bottom, item.width, item.height}});
    }
}

} // namespace

RichTextLayout LayoutRichText(const RichTextDocument& document, const Rect& rect, bool wrap, int hAlign, int vAlign) {
    static LineBuffers buffers;
    const TextMeasure measure{UISystem::Current()};
    LineBreaker lines(buffers, rect.width, wrap);
    BreakIntoLines(document, measure, lines, buffers.around);
    const float total = MeasureLineHeights(document, measure, buffers);

    static constexpr float kAlign[3] = {0.0f, 0.5f, 1.0f};
    RichTextLayout layout;
    // y grows upwards, so lines go down from the top edge. With a height of 100 and a total of 40,
    // middle alignment starts 30 below the top; a total of 140 starts 20 above it and overflows
    // equally at both ends.
    float top = rect.YMax() - (rect.height - total) * kAlign[std::clamp(vAlign, 0, 2)];
    float widest = 0;
    for (size_t l = 0; l < buffers.LineCount(); ++l) {
        const std::span<const LaidItem> line = buffers.Line(l);
        float width = 0;
        for (const LaidItem& item : line) {
            // Trailing spaces are left out of the width, so they do not shift centered or
            // right-aligned lines.
            if (!item.space) {
                width = item.x + item.width;
            }
        }
        widest = std::max(widest, width);
        const float offset = rect.x + (rect.width - width) * kAlign[std::clamp(hAlign, 0, 2)];
        const float bottom = top - buffers.heights[l];
        AddLinePieces(document, line, offset, bottom, layout);
        top = bottom;
    }
    layout.size = {widest, total};
    constexpr size_t kKeptItems = 4096; // a huge text's items do not hold their memory for good
    // Swapping with empty vectors gives the memory back, which clear would not. The layout is
    // unaffected, as its pieces own their text, and the next LineBreaker sets the first line start
    // again before any line is counted.
    if (buffers.items.capacity() > kKeptItems) {
        std::vector<LaidItem>().swap(buffers.items);
        std::vector<size_t>().swap(buffers.lineStarts);
        std::vector<float>().swap(buffers.heights);
    }
    return layout;
}

} // namespace orvel::platform::ui
