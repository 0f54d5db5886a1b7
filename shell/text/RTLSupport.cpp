#include "shell/text/RTLSupport.h"

#include <fribidi.h>

#include <algorithm>
#include <tuple>

namespace orvel::shell {

namespace {

constexpr uint32_t kFill = FRIBIDI_CHAR_FILL; // what a lam-alef ligature leaves in its second letter's place

bool IsRtlCodePoint(uint32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool IsAsciiLetter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The tag that starts at `begin` ('<'): its length, or 0 when the '<' is plain text. A tag is "<", an
// optional "/", a letter or '#', then anything up to the first '>' on the line, with no '<' in between.
size_t TagLengthAt(const std::vector<uint32_t>& line, size_t begin) {
    size_t i = begin + 1;
    if (i < line.size() && line[i] == '/') {
        ++i;
    }
    if (i >= line.size() || !(IsAsciiLetter(line[i]) || line[i] == '#')) {
        return 0;
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '>') {
            return i - begin + 1;
        }
        if (line[i] == '<') {
            return 0;
        }
    }
    return 0;
}

// The tag's name: the letters after "<" or "</" ("color" of "<color=#f00>"), lower case.
std::u32string TagName(const std::vector<uint32_t>& line, size_t begin, size_t length) {
    std::u32string name;
    size_t i = begin + 1;
    if (line[i] == '/') {
        ++i;
    }
    for (; i < begin + length && (IsAsciiLetter(line[i]) || line[i] == '-' || line[i] == '#'); ++i) {
        name.push_back(line[i] >= 'A' && line[i] <= 'Z' ? line[i] + 32 : line[i]);
    }
    return name;
}

} // namespace

bool RTLSupport::ContainsRTL(std::string_view text) {
    std::vector<FriBidiChar> units(text.size() + 1);
    const FriBidiStrIndex count = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, text.data(),
                                                             static_cast<FriBidiStrIndex>(text.size()), units.data());
    return std::any_of(units.begin(), units.begin() + count, IsRtlCodePoint);
}

void RTLSupport::FixRTL(std::string_view input, std::string& output) {
    output.clear();
    std::vector<uint32_t>& all = m_all;
    all.resize(input.size() + 1);
    const FriBidiStrIndex count = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, input.data(),
                                                             static_cast<FriBidiStrIndex>(input.size()), all.data());
    all.resize(static_cast<size_t>(std::max(count, 0)));

    size_t start = 0;
    while (true) {
        const auto newline = std::find(all.begin() + static_cast<std::ptrdiff_t>(start), all.end(), uint32_t{'\n'});
        const size_t end = static_cast<size_t>(newline - all.begin());
        size_t contentEnd = end;
        const bool carriageReturn = contentEnd > start && all[contentEnd - 1] == '\r';
        if (carriageReturn) {
            --contentEnd;
        }
        m_line.assign(all.begin() + static_cast<std::ptrdiff_t>(start),
                      all.begin() + static_cast<std::ptrdiff_t>(contentEnd));
        FixLine(output);
        if (carriageReturn) {
            output.push_back('\r');
        }
        if (end >= all.size()) {
            break;
        }
        output.push_back('\n');
        start = end + 1;
    }
}

void RTLSupport::ParseTags() {
    m_plain.clear();
    m_tags.clear();
    for (size_t i = 0; i < m_line.size();) {
        const size_t length = m_line[i] == '<' ? TagLengthAt(m_line, i) : 0;
        if (length == 0) {
            m_plain.push_back(m_line[i]);
            ++i;
            continue;
        }
        Tag tag;
        tag.begin = i;
        tag.length = length;
        tag.plainPos = static_cast<uint32_t>(m_plain.size());
        tag.closing = m_line[i + 1] == '/';
        m_tags.push_back(tag);
        i += length;
    }
}

void RTLSupport::FixLine(std::string& output) {
    ParseTags();
    const auto n = static_cast<FriBidiStrIndex>(m_plain.size());
    m_display.clear();
    if (n > 0) {
        m_visual.assign(m_plain.size(), 0);
        m_logicalToVisual.assign(m_plain.size(), 0);
        m_visualToLogical.assign(m_plain.size(), 0);
        m_levels.assign(m_plain.size(), 0);
        // Joins and shapes Arabic (presentation forms, lam-alef ligatures), mirrors brackets in right-to-left
        // runs and reorders, with a right-to-left paragraph.
        FriBidiParType base = FRIBIDI_PAR_RTL;
        fribidi_log2vis(m_plain.data(), n, &base, m_visual.data(), m_logicalToVisual.data(), m_visualToLogical.data(),
                        m_levels.data());

        // Drop the fills ligatures leave, and number what stays.
        std::vector<int>& displayOfVisual = m_displayOfVisual;
        displayOfVisual.assign(m_plain.size(), -1);
        for (size_t v = 0; v < m_visual.size(); ++v) {
            const auto logical = static_cast<size_t>(m_visualToLogical[v]);
            if (m_visual[v] == kFill && m_plain[logical] != kFill) {
                continue;
            }
            displayOfVisual[v] = static_cast<int>(m_display.size());
            m_display.push_back(m_visual[v]);
        }
        m_finalIndex.assign(m_plain.size(), -1);
        for (size_t logical = 0; logical < m_plain.size(); ++logical) {
            m_finalIndex[logical] = displayOfVisual[static_cast<size_t>(m_logicalToVisual[logical])];
        }
        // A dropped fill stands where its ligature stands.
        for (size_t logical = 0; logical < m_plain.size(); ++logical) {
            if (m_finalIndex[logical] < 0) {
                if (logical + 1 < m_plain.size() && m_finalIndex[logical + 1] >= 0) {
                    m_finalIndex[logical] = m_finalIndex[logical + 1];
                } else if (logical > 0) {
                    m_finalIndex[logical] = m_finalIndex[logical - 1];
                } else {
                    m_finalIndex[logical] = 0;
                }
            }
        }
    }
    PlaceTags();

    // The display characters with the tags in their gaps.
    m_order.resize(m_tags.size());
    for (size_t i = 0; i < m_tags.size(); ++i) {
        m_order[i] = i;
    }
    std::stable_sort(m_order.begin(), m_order.end(), [this](size_t a, size_t b) {
        const Tag& x = m_tags[a];
        const Tag& y = m_tags[b];
        // Closing tags inner first, opening tags outer first.
        const int xDepth = x.group == 0 ? -x.depth : x.depth;
        const int yDepth = y.group == 0 ? -y.depth : y.depth;
        return std::tie(x.gap, x.group, xDepth) < std::tie(y.gap, y.group, yDepth);
    });
    std::vector<uint32_t>& line = m_out;
    line.clear();
    size_t next = 0;
    for (size_t gap = 0; gap <= m_display.size(); ++gap) {
        for (; next < m_order.size() && m_tags[m_order[next]].gap == static_cast<int64_t>(gap); ++next) {
            const Tag& tag = m_tags[m_order[next]];
            line.insert(line.end(), m_line.begin() + static_cast<std::ptrdiff_t>(tag.begin),
                        m_line.begin() + static_cast<std::ptrdiff_t>(tag.begin + tag.length));
        }
        if (gap < m_display.size()) {
            line.push_back(m_display[gap]);
        }
    }
    if (line.empty()) {
        return;
    }
    m_utf8.resize(line.size() * 4 + 1);
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                             static_cast<FriBidiStrIndex>(line.size()), m_utf8.data());
    output.append(m_utf8.data(), static_cast<size_t>(std::max(bytes, 0)));
}

void RTLSupport::PlaceTags() {
    const size_t n = m_plain.size();
    // The display gap beside logical character `pos` on the side where text before it lies: to its right in a
    // right-to-left run, to its left in a left-to-right one. At the end of the line, beside the last one.
    const auto gapBefore = [&](size_t pos) -> int64_t {
        if (n == 0) {
            return 0;
        }
        if (pos >= n) {
            const size_t last = n - 1;
            const bool rtl = (m_levels[last] & 1) != 0;
            return rtl ? m_finalIndex[last] : m_finalIndex[last] + 1;
        }
        const bool rtl = (m_levels[pos] & 1) != 0;
        return rtl ? m_finalIndex[pos] + 1 : m_finalIndex[pos];
    };

    // Pair opening and closing tags of one name; what stays unpaired is a lone tag.
    std::vector<size_t> open;
    std::vector<std::u32string> names(m_tags.size());
    for (size_t i = 0; i < m_tags.size(); ++i) {
        names[i] = TagName(m_line, m_tags[i].begin, m_tags[i].length);
    }
    for (size_t i = 0; i < m_tags.size(); ++i) {
        Tag& tag = m_tags[i];
        tag.group = 1;
        tag.gap = gapBefore(tag.plainPos);
        if (!tag.closing) {
            tag.depth = static_cast<int>(open.size());
            open.push_back(i);
            continue;
        }
        const auto match = std::find_if(open.rbegin(), open.rend(), [&](size_t o) { return names[o] == names[i]; });
        if (match == open.rend()) {
            continue;
        }
        Tag& opening = m_tags[*match];
        open.erase(std::next(match).base(), open.end());
        if (tag.plainPos == opening.plainPos) {
            continue; // nothing between them: both stay where they were
        }
        int lowest = static_cast<int>(n);
        int highest = -1;
        for (size_t pos = opening.plainPos; pos < tag.plainPos; ++pos) {
            lowest = std::min(lowest, m_finalIndex[pos]);
            highest = std::max(highest, m_finalIndex[pos]);
        }
        opening.group = 2;
        opening.gap = lowest;
        tag.group = 0;
        tag.depth = opening.depth;
        tag.gap = highest + 1;
    }
}

} // namespace orvel::shell
