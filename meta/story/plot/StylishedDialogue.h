#pragma once
// A styled speech bubble of the comic panel: the speaker's name ("Name"), the frame ("Frame") drawn with
// the sprite "Plot/<dialog_style>" for the left-hand speakers and "Plot/<dialog_style>_right" for the
// right-hand ones (talkpos 4 to 6), and the line ("Text", a UIPlotTextAnimation).
//
//   UIPlotTextAnimation* reveal = bubble->Init(step, findCharacter);   // name and frame set; the line is
//                                                                      // the caller's
//
// A style with no such sprite logs "<style> does not exist in stylish config" and keeps the frame it has.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxPlot.pb.h"

#include <functional>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::story::plot {

class UIPlotTextAnimation;

class StylishedDialogue : public platform::Component {
public:
    using FindCharacter = std::function<const ::Orvel::Match3::Config::PBKxCharacter*(int32_t)>;

    UIPlotTextAnimation* Init(const ::Orvel::Match3::Config::PBKxPlot& step, const FindCharacter& character);
    UIPlotTextAnimation* Reveal();

    // Registers "StylishedDialogue".
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Bind();

    bool m_bound = false;
    platform::ObjectRef<ui::SpriteLoader> m_Frame;
    platform::ObjectRef<platform::ui::Text> m_Name;
    platform::ObjectRef<UIPlotTextAnimation> m_Text;
};

} // namespace orvel::meta::story::plot
