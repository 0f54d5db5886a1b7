#pragma once
// The notice that the player's place in the weekly battle moved since it was last shown
// ("UI/UI_ActivityPVERankUpPanel"): the player's figure, name, place and crowns, and a sentence with the
// name and the new place. The main screen opens it before a match and waits on Task.
//
//   ui.Open("UI_ActivityPVERankUpPanel", UIActivityPVERankUpPanel::OpenParam{.CurrentRank = 5, ...});
//   co_await panel->Task();          // completes when the close button closes it
//
// Closing it any other way (a close of all panels) leaves Task waiting. The name is escaped inside the
// sentence's colour tag. Main thread only.

#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class CanvasGroup;
class RawImage;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
}

namespace orvel::liveops::makeup_battle {

class UIActivityPVERankUpPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityPVERankUpPanel";
    static constexpr std::string_view kUIName = "UI_ActivityPVERankUpPanel";
    static constexpr float kFigureFadeSeconds = 0.4f;

    struct OpenParam {
        int32_t CurrentRank = 0;
        int32_t CurrentScore = 0;
        // The place shown last time; not displayed.
        int32_t PrevRank = 0;
    };

    static void RegisterType();
    // The sentence's first variable: the player's name, escaped, in the red colour tag.
    static std::string NameInColour(std::string_view name);

    void OnOpen() override;
    void OncloseBtnClick();
    platform::Task<void> Task() const { return m_Closed.GetTask(); }
    const std::optional<OpenParam>& Param() const { return openParam; }

protected:
    void InitUIRefs() override;

private:
    void InitRankItems();

    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
    platform::TaskCompletionSource<void> m_Closed;
    platform::ObjectRef<platform::ui::Text> selfRank, selfName, selfScore, Desc;
    platform::ObjectRef<platform::GameObject> rankViewRoot, moneyRoot;
    platform::ObjectRef<platform::ui::CanvasGroup> avatarRoot;
    platform::ObjectRef<platform::ui::RawImage> figure;
    platform::ObjectRef<ui::AvatarLoader> selfavatar;
};

} // namespace orvel::liveops::makeup_battle
