/*
 * Turns a localization key into a display line and reveals it by rewriting alpha tags in one
 * character buffer. Init prepares the line, builds the character table and writes the first,
 * hidden frame; after that OnUpdate turns the elapsed time into one alpha per character and writes
 * the buffer again, until OnCompleted sets the plain line. m_WordInfos, m_WordAlphas and, for
 * right-to-left lines, m_RevealRank share the same index, so BuildTable refills them together. An
 * empty m_RevealRank is also what selects the left-to-right writer.
 */
#include "meta/story/plot/UIPlotTextAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/GameUtility.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::story::plot {

namespace {

using platform::ui::Text;
using platform::ui::TextAnchor;

// These eight bytes, two hex digits and the closing bracket make up kTagLength, 8 + 2 + 1 = 11. A
// change to the tag must change that constant too, since WriteText sizes the buffer by it.
constexpr std::string_view kAlphaOpen = "<alpha=#";
constexpr std::string_view kAlphaClose = ">";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// "<alpha=#XX>": the tag written before a character.
constexpr int kTagLength = 11;

// Bytes of the shown character at `at`: an entity the rich text decodes, or one UTF-8 code point.
int CharacterLength(std::string_view text, size_t at) {
    for (std::string_view entity : {std::string_view("&lt;"), std::string_view("&gt;"), std::string_view("&amp;")}) {
        if (text.substr(at).starts_with(entity)) {
            return static_cast<int>(entity.size());
        }
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    // The top bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so three bytes. A stray
    // continuation byte counts as one, which keeps BuildTable's scan moving, and the result is cut
    // to the bytes that are left.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(length), text.size() - at));
}

// What the character looks like once the rich text has decoded it.
std::string_view Decoded(std::string_view character) {
    if (character == "&lt;") {
        return "<";
    }
    if (character == "&gt;") {
        return ">";
    }
    if (character == "&amp;") {
        return "&";
    }
    return character;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement that contains the key is not
    // replaced again without end. The key must not be empty; ProcessLine checks that.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

} // namespace

void UIPlotTextAnimation::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlotTextAnimation>("UIPlotTextAnimation", "UIAnimationBase")
        .Field("m_AlphaDuration", &UIPlotTextAnimation::m_AlphaDuration)
        .Field("m_StringTable", &UIPlotTextAnimation::m_StringTable);
}

void UIPlotTextAnimation::Awake() {
    UIAnimationBase::Awake();
    Configure();
}

platform::ui::Text* UIPlotTextAnimation::Content() {
    Configure();
    return _mText.Get();
}

void UIPlotTextAnimation::Configure() {
    // Also on first use: a bubble is handed its line while its object has not been active yet.
    if (m_configured) {
        return;
    }
    m_configured = true;
    _mText = GetGameObject()->GetComponent<Text>();
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    m_rightToLeft = localization != nullptr && shell::GameUtility::IsSelectedLocaleArabic(*localization);
    if (Text* text = _mText.Get()) {
        // Anchors count in rows of three, so dividing keeps the vertical part and the column is
        // chosen anew: 4 gives row 1, then 3 for the left column or 5 for the right one.
        const auto vertical = static_cast<int>(text->GetAlignment()) / 3;
        text->SetAlignment(static_cast<TextAnchor>(vertical * 3 + (m_rightToLeft ? 2 : 0)));
        // The line reaches the text already in display order: the flag would mirror the alignment again.
        text->SetRightToLeft(false);
        text->SetRichText(true);
    }
}

std::string UIPlotTextAnimation::ProcessLine(std::string_view contentKey, std::string_view replaceKey,
                                             std::string_view replaceContent) const {
    if (contentKey.empty()) {
        return {};
    }
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    std::string line;
    if (localization != nullptr) {
        platform::l10n::LocalizedString reference(m_StringTable, std::string(contentKey));
        line = reference.GetLocalizedString(*localization);
    } else {
        line = contentKey;
    }
    if (!replaceKey.empty() && !replaceContent.empty()) {
        ReplaceAll(line, replaceKey, replaceContent);
    }
    return line;
}

void UIPlotTextAnimation::PrepareLine(std::string_view contentKey, std::string_view replaceKey,
                                      std::string_view replaceContent) {
    Configure();
    _contentCache = ProcessLine(contentKey, replaceKey, replaceContent);
    if (m_rightToLeft) {
        m_rtl.FixRTL(_contentCache, finalText);
        _displayText = finalText;
    } else {
        _displayText = _contentCache;
    }
}

void UIPlotTextAnimation::SetContent(std::string_view contentKey, std::string_view replaceKey,
                                     std::string_view replaceContent) {
    PrepareLine(contentKey, replaceKey, replaceContent);
    if (Text* text = _mText.Get()) {
        text->SetText(_displayText);
    }
}

void UIPlotTextAnimation::Init(std::string_view contentKey, std::string_view replaceKey,
                               std::string_view replaceContent) {
    PrepareLine(contentKey, replaceKey, replaceContent);
    // The table indexes into _displayText and the buffer is sized from the table, so the three
    // steps must keep this order.
    BuildTable();
    WriteText(true);
}

void UIPlotTextAnimation::BuildTable() {
    m_WordInfos.clear();
    m_WordAlphas.clear();
    m_RevealRank.clear();
    for (size_t at = 0; at < _displayText.size();) {
        const int length = CharacterLength(_displayText, at);
        m_WordInfos.push_back({static_cast<int>(at), length, 0});
        m_WordAlphas.push_back(0);
        at += static_cast<size_t>(length);
    }
    // The lines as the text lays the whole line out; characters a line break swallows keep the line before.
    Text* text = _mText.Get();
    const platform::ui::RectTransform* rect = text != nullptr ? text->GetRectTransform() : nullptr;
    if (rect != nullptr && !m_WordInfos.empty()) {
        const platform::ui::RichTextDocument document =
            platform::ui::ParseRichText(_displayText, text->GetColor(), static_cast<float>(text->GetFontSize()),
                                        text->GetFontStyle() == Text::FontStyle::Bold);
        const int alignment = static_cast<int>(text->GetEffectiveAlignment());
        const platform::ui::RichTextLayout layout = platform::ui::LayoutRichText(
            document, rect->GetRect(), text->GetHorizontalOverflow() == Text::HorizontalWrapMode::Wrap, alignment % 3,
            alignment / 3);
        // Pieces in layout order; a character no piece shows (a line break, a space the wrap swallowed)
        // stays on the line before it.
        std::vector<int> pieceLines(layout.pieces.size(), 0);
        int line = -1;
        float lineTop = 0.0f;
        for (size_t p = 0; p < layout.pieces.size(); ++p) {
            const platform::ui::Rect& r = layout.pieces[p].rect;
            const float top = r.y + r.height;
            if (line < 0 || std::fabs(top - lineTop) > 0.5f) {
                ++line;
                lineTop = top;
            }
            pieceLines[p] = line;
        }
        size_t piece = 0;
        size_t offset = 0;
        int lastLine = 0;
        for (WordInfo& info : m_WordInfos) {
            const std::string_view shown =
                Decoded(std::string_view(_displayText)
                            .substr(static_cast<size_t>(info.Index), static_cast<size_t>(info.Length)));
            while (piece < layout.pieces.size() && offset >= layout.pieces[piece].text.size()) {
                ++piece;
                offset = 0;
            }
            // Only a match moves the offset. With pieces "ab" and "cd" for the text "ab cd", the
            // space does not match "cd" and stays on the line of "b"; then "c" matches and takes
            // its own piece's line. Entities are compared decoded, so a four-byte one can advance
            // the offset by a single byte.
            if (piece < layout.pieces.size() &&
                std::string_view(layout.pieces[piece].text).substr(offset).starts_with(shown)) {
                lastLine = pieceLines[piece];
                offset += shown.size();
            }
            info.LineNumber = lastLine;
        }
    }
    if (m_rightToLeft) {
        // Reading order: line by line, each from its right end.
        std::vector<int> order(m_WordInfos.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int>(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const WordInfo& x = m_WordInfos[static_cast<size_t>(a)];
            const WordInfo& y = m_WordInfos[static_cast<size_t>(b)];
            return x.LineNumber != y.LineNumber ? x.LineNumber < y.LineNumber : x.Index > y.Index;
        });
        m_RevealRank.assign(order.size(), 0);
        // Inverts the order into a rank per entry. With entries 0 to 2 on the first line and 3 to
        // 4 on the second, the order is 2, 1, 0, 4, 3, so entry 2 gets rank 0 and entry 3 gets
        // rank 4.
        for (size_t rank = 0; rank < order.size(); ++rank) {
            m_RevealRank[static_cast<size_t>(order[rank])] = static_cast<int>(rank);
        }
    }
}

float UIPlotTextAnimation::GetLength() const {
    // Ten characters at 0.05 seconds with a 0.3 second fade take 0.8 seconds; the last one starts
    // at 0.45 and is opaque at 0.75, before the end.
    return m_Duration * static_cast<float>(m_WordInfos.size()) + m_AlphaDuration;
}

void UIPlotTextAnimation::OnUpdate(bool isCompleted, float percent) {
    for (size_t i = 0; i < m_WordInfos.size(); ++i) {
        const int rank = m_RevealRank.empty() ? static_cast<int>(i) : m_RevealRank[i];
        // With 0.1 seconds between starts, a 0.3 second fade and m_Time at 0.25, ranks 0 to 3 get
        // the alphas 212, 127, 42 and 0.
        const float start = m_Duration * static_cast<float>(rank);
        float opacity = 0.0f;
        if (m_AlphaDuration > 0.0f) {
            opacity = m_Time > start ? std::min(1.0f, (m_Time - start) / m_AlphaDuration) : 0.0f;
        } else {
            opacity = m_Time > start ? 1.0f : 0.0f;
        }
        m_WordAlphas[i] = static_cast<uint8_t>(opacity * 255.0f);
    }
    WriteText(false);
}

void UIPlotTextAnimation::OnCompleted() {
    UIAnimationBase::OnCompleted();
    if (Text* text = _mText.Get()) {
        // The display form: the processed line itself, fixed for right-to-left display when Arabic.
        text->SetText(_displayText.empty() ? _contentCache : _displayText);
    }
}

void UIPlotTextAnimation::Put(size_t& at, std::string_view chars) {
    // Writing stops at the end of the buffer instead of growing it, so the position never passes
    // m_CharArray.size().
    const size_t room = at < m_CharArray.size() ? m_CharArray.size() - at : 0;
    const size_t n = std::min(room, chars.size());
    std::copy_n(chars.data(), n, m_CharArray.data() + at);
    at += n;
}

void UIPlotTextAnimation::PutAlpha(size_t& at, uint8_t alpha) {
    Put(at, kAlphaOpen);
    const char digits[2] = {kHexDigits[alpha >> 4], kHexDigits[alpha & 0xF]};
    Put(at, std::string_view(digits, 2));
    Put(at, kAlphaClose);
}

void UIPlotTextAnimation::PutEntry(size_t& at, size_t entry) {
    const WordInfo& info = m_WordInfos[entry];
    Put(at, std::string_view(_displayText).substr(static_cast<size_t>(info.Index), static_cast<size_t>(info.Length)));
}

void UIPlotTextAnimation::WriteText(bool preparing) {
    if (preparing) {
        size_t needed = kTagLength;
        for (const WordInfo& info : m_WordInfos) {
            // Room for the worst case, a tag before every character plus one more for the hidden
            // rest: "Hi" needs 11 + 2 * (1 + 11) = 35 bytes. A buffer left from a longer line is
            // kept, which is why SetCharArray gets only the written part.
            needed += static_cast<size_t>(info.Length + kTagLength);
        }
        if (m_CharArray.size() < needed) {
            m_CharArray.assign(needed, '\0');
        }
        if (Text* text = _mText.Get()) {
            text->ReserveText(m_CharArray.size());
        }
    }
    const size_t written = m_RevealRank.empty() ? WriteLeftToRight() : WriteRightToLeft();
    if (Text* text = _mText.Get()) {
        text->SetCharArray(std::string_view(m_CharArray.data(), written));
    }
}

size_t UIPlotTextAnimation::WriteLeftToRight() {
    size_t at = 0;
    size_t i = 0;
    const size_t count = m_WordInfos.size();
    // Later characters start later, so the line splits into an opaque start, a fading run and a
    // hidden rest. The opaque start can go without tags only because it comes first: a tag stays
    // in force until the next one.
    for (; i < count && m_WordAlphas[i] == 255; ++i) {
        PutEntry(at, i);
    }
    for (; i < count && m_WordAlphas[i] != 0; ++i) {
        PutAlpha(at, m_WordAlphas[i]);
        PutEntry(at, i);
    }
    if (i < count) {
        const int line = i > 0 ? m_WordInfos[i - 1].LineNumber : 0;
        PutAlpha(at, 0);
        for (; i < count && m_WordInfos[i].LineNumber == line; ++i) {
            PutEntry(at, i);
        }
    }
    return at;
}

size_t UIPlotTextAnimation::WriteRightToLeft() {
    // Every line up to the one being revealed, each character under its own alpha (one tag per change).
    int lastLine = 0;
    // The first characters to appear sit at the right end of a line, behind hidden ones in the
    // buffer, so there is no opaque start to split off as in WriteLeftToRight.
    for (size_t i = 0; i < m_WordInfos.size(); ++i) {
        if (m_WordAlphas[i] != 0) {
            lastLine = std::max(lastLine, m_WordInfos[i].LineNumber);
        }
    }
    size_t at = 0;
    int current = -1;
    // Line numbers never fall along the table, so the loop can stop at the first entry of a later
    // line. The -1 above is no alpha value and forces a tag before the first character.
    for (size_t i = 0; i < m_WordInfos.size() && m_WordInfos[i].LineNumber <= lastLine; ++i) {
        if (m_WordAlphas[i] != current) {
            current = m_WordAlphas[i];
            PutAlpha(at, m_WordAlphas[i]);
        }
        PutEntry(at, i);
    }
    return at;
}

} // namespace orvel::meta::story::plot
