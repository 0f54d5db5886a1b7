#pragma once
// Puts right-to-left text into the form the platform text draws: Arabic letters joined into their
// presentation forms (lam-alef ligatures included), brackets mirrored, and every line reordered into display
// order for a right-to-left paragraph, left to right as the text element draws it. This is the one place the
// game does bidirectional work: the platform Text draws characters in the order it is given.
//
//   RTLSupport rtl;                         // keeps its buffers: reuse one per text element
//   std::string shown;
//   rtl.FixRTL("\u0645\u0631\u062d\u0628\u0627 Orvel 2024", shown);
//   // shown: "Orvel 2024 " followed by alef, beh, hah, reh, meem in their joined forms (U+FE8E ... U+FEE3)
//
// Rules: Arabic shaping (no Farsi digit forms); digits and Latin words keep their reading order; lines
// ("\n") are fixed one by one and keep their order. Rich-text tags ("<b>", "<color=#f00>", "</b>",
// "<link=\"id\">", "<sprite=1>") are kept whole instead of being reversed: a pair of tags wraps the
// characters it wrapped, now in display order, and a lone tag stays beside the character it followed. A
// '<' that does not begin a tag is text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::shell {

class RTLSupport {
public:
    // `output` is replaced (its capacity is reused).
    void FixRTL(std::string_view input, std::string& output);

    // Whether the text holds a character of a right-to-left script (Hebrew, Arabic and their presentation
    // forms, Syriac, Thaana, N'Ko).
    static bool ContainsRTL(std::string_view text);

private:
    struct Tag {
        size_t begin = 0; // in m_line
        size_t length = 0;
        uint32_t plainPos = 0; // the plain character it stands before
        bool closing = false;
        int depth = 0;    // nesting depth of an opening tag
        int64_t gap = -1; // display gap it goes in (before that display character)
        int group = 1;    // at one gap: 0 closing tags, 1 lone tags, 2 opening tags
    };

    void FixLine(std::string& output);
    void ParseTags();
    void PlaceTags();

    std::vector<uint32_t> m_all;   // the whole input
    std::vector<uint32_t> m_line;  // the current line, tags included
    std::vector<uint32_t> m_plain; // its characters without the tags
    std::vector<Tag> m_tags;
    std::vector<uint32_t> m_visual; // fribidi's display string
    std::vector<int> m_logicalToVisual;
    std::vector<int> m_visualToLogical;
    std::vector<int8_t> m_levels; // embedding level of each plain character (odd: right to left)
    std::vector<int> m_displayOfVisual;
    std::vector<int> m_finalIndex; // display index of each logical character after ligature fills go
    std::vector<uint32_t> m_display;
    std::vector<size_t> m_order;
    std::vector<uint32_t> m_out;
    std::vector<char> m_utf8;
};

} // namespace orvel::shell
