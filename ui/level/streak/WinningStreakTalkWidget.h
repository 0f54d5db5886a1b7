#pragma once
// One line of the winning-streak viewer chat: the viewer's name with a colon, the message (a key of table
// "Match3") and a head picture drawn from the three "WinningStreak/" heads.
//
//   line->SetMsg("GlossyLily", "WinningStreak_Chat_1_1");   // "GlossyLily:" / "Good luck!"

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <array>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::ui::level {

class WinningStreakTalkWidget : public UIWidget {
public:
    static constexpr std::array<std::string_view, 3> TempRandomHeadRes = {"head_lily", "head_zorid", "head_ow_lily"};
    static constexpr std::string_view kHeadFolder = "WinningStreak/";

    void SetMsg(std::string_view talkerName, std::string_view talkMsg);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_TalkerName;
    platform::ObjectRef<platform::ui::Text> m_Msg;
    platform::ObjectRef<SpriteLoader> m_Img;
};

} // namespace orvel::ui::level
