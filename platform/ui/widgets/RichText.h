#pragma once
// The rich-text subset a Text draws when its rich-text switch is on:
//
//   <color=#FF8800>…</color>  <color=red>…</color>   colour (#RRGGBB or #RRGGBBAA, or a basic colour name)
//   <alpha=#80>…</alpha>                              alpha, hex 00..FF, multiplies the colour's; the closing
//                                                     tag may be left out (the alpha then lasts to the end of
//                                                     the tag around it, or of the text), and an alpha right
//                                                     after an open one replaces it
//   <b>…</b>                                          bold
//   <size=40>…</size>                                 font size in canvas units
//   <sprite name="Match3Chips/Color1">                an atlas sprite inline, one line high (a sprite key)
//   <link="id">…</link>                               a clickable span: the Text raises its link event with
//                                                     the id; nothing is opened by the text itself
//   &lt; &gt; &amp;                                   the characters < > & (EscapeRichText writes them)
//
// Safe by construction: a document whose tags do not close in order, or nest deeper than kMaxDepth, is drawn
// as the plain text it is; a '<' that does not start a known tag is a plain character. Text that other
// players wrote goes through EscapeRichText before it is put into rich text, or is shown in a Text with the
// switch off, so nobody can inject tags.

#include "platform/ui/layout/UIMath.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

class UISystem;

struct RichTextRun {
    std::string text;   // plain characters (entities decoded); empty for a sprite
    std::string sprite; // a sprite key, for an inline sprite
    std::string link;   // the id of the link it is part of, or empty
    Color color;        // the Text's colour with the run's colour and alpha
    float fontSize = 0; // canvas units
    bool bold = false;
    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

struct RichTextDocument {
    // False when the text is drawn plain (no tags, or broken ones); runs then hold it as one run.
    bool rich = false;
    std::vector<RichTextRun> runs;
};

inline constexpr int kMaxRichTextDepth = 16;

// The runs of `text` drawn with `color`, `fontSize` and `bold` outside any tag.
RichTextDocument ParseRichText(std::string_view text, Color color, float fontSize, bool bold);

// The text as characters that rich text shows literally ('<', '>' and '&' written as entities), without its
// bidi controls.
std::string EscapeRichText(std::string_view text);

// Where the runs go in a rectangle: each piece is a run's text (or sprite) on one line, in local units.
struct RichTextPiece {
    size_t run = 0;
    std::string text; // the run's characters on this line (empty for a sprite)
    Rect rect;        // local space (y up)
};

struct RichTextLayout {
    std::vector<RichTextPiece> pieces;
    Vector2 size; // of the laid-out block
};

// Lays the runs out in `rect`: lines broken at '\n' and, with `wrap`, at spaces before the width is
// exceeded; `hAlign` 0 left, 1 centre, 2 right; `vAlign` 0 top, 1 middle, 2 bottom. Text is measured
// through the UI system (UISystem::MeasureText); an inline sprite is as high as its run's font size and as
// wide as its aspect makes it (square when unknown).
RichTextLayout LayoutRichText(const RichTextDocument& document, const Rect& rect, bool wrap, int hAlign, int vAlign);

// Drops the laid-out rich texts that labels shared under `ui` (its sprites and measures go with it).
void ForgetRichTexts(const UISystem* ui);

} // namespace orvel::platform::ui
