#pragma once
// Reveals one localized line of dialogue character after character, each fading in over m_AlphaDuration
// seconds, a new one starting every m_Duration seconds. The line keeps its final layout while revealing:
// the rest of the line being revealed is there but invisible, and later lines appear only when their
// first character starts to fade in.
//
//   reveal->Init("Plot_1001_2", "{name}", EscapeRichText(playerName));   // all hidden
//   reveal->Play([] { /* the whole line shows */ });
//   reveal->Complete();                                                  // show it all now
//
// The text goes to the Text on the same object as rich text with alpha tags; the character buffer is
// made once per line (Init) and every frame only rewrites it, so a running reveal allocates nothing. With
// the Arabic locale the line is fixed for right-to-left display and revealed from the right of each line.
// A character is a code point, or one of the entities &lt; &gt; &amp;. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Text.h"
#include "shell/text/RTLSupport.h"
#include "ui/framework/anim/UIAnimationBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::story::plot {

class UIPlotTextAnimation : public ui::UIAnimationBase {
public:
    struct WordInfo {
        int Index = 0;      // in the display text, in bytes
        int Length = 1;     // bytes of the character
        int LineNumber = 0; // the laid-out line it is on
    };

    // Seconds a character takes from invisible to opaque (m_Duration: seconds between two starts).
    float m_AlphaDuration = 0.3f;
    // The string table the keys are looked up in.
    std::string m_StringTable = "Match3";

    platform::ui::Text* Content();
    // Shows the whole processed line at once (to size a bubble before the reveal).
    void SetContent(std::string_view contentKey, std::string_view replaceKey = {},
                    std::string_view replaceContent = {});
    // Prepares a reveal of the line with every character hidden.
    void Init(std::string_view contentKey, std::string_view replaceKey = {}, std::string_view replaceContent = {});

    // What Init prepared (for tests and the bubble fit).
    const std::string& ContentCache() const { return _contentCache; }
    const std::string& DisplayText() const { return _displayText; }
    const std::vector<WordInfo>& WordInfos() const { return m_WordInfos; }
    size_t BufferSize() const { return m_CharArray.size(); }
    bool IsRightToLeft() const { return m_rightToLeft; }

    // Registers "UIPlotTextAnimation" (base "UIAnimationBase" fields).
    static void RegisterType();

protected:
    void Awake() override;
    void OnCompleted() override;
    float GetLength() const override;
    void OnUpdate(bool isCompleted, float percent) override;

private:
    void Configure();
    // The processed line and its display form.
    void PrepareLine(std::string_view contentKey, std::string_view replaceKey, std::string_view replaceContent);
    std::string ProcessLine(std::string_view contentKey, std::string_view replaceKey,
                            std::string_view replaceContent) const;
    void BuildTable();
    void WriteText(bool preparing);
    size_t WriteLeftToRight();
    size_t WriteRightToLeft();
    void Put(size_t& at, std::string_view chars);
    void PutAlpha(size_t& at, uint8_t alpha);
    void PutEntry(size_t& at, size_t entry);

    platform::ObjectRef<platform::ui::Text> _mText;
    platform::l10n::LocalizedString m_StringReference;
    std::string m_CharArray;
    std::string _displayText;
    std::string _contentCache;
    std::vector<WordInfo> m_WordInfos;
    std::vector<uint8_t> m_WordAlphas;
    // For right-to-left lines: the order in which each entry starts (by line, then from the right).
    std::vector<int> m_RevealRank;
    std::string finalText;
    shell::RTLSupport m_rtl;
    bool m_rightToLeft = false;
    bool m_configured = false;
};

} // namespace orvel::meta::story::plot
