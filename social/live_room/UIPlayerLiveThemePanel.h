#pragma once
// The theme pop-up of the live room ("UI_PlayerLiveThemePanel"): the outfit themes as tiles, a highlight
// running round them like a wheel until it stops on the theme of the day, the outfit recommended for that
// theme on a make-up figure, and the live button that leads on to the live room once the highlight stopped.
//
//   panels.Push("UI_PlayerLiveThemePanel", UIPlayerLiveThemePanel::OpenParam{[&] { live.EnterLiveRoom(); }});
//
// Closing it any other way than by the live button runs no callback. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxLive.pb.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::social::live_room {

// One theme tile of the pop-up.
class UIPlayerLiveThemeItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIPlayerLiveThemeItem";
    static void RegisterType();

    // Name, icon "Live/" + Icon and background "Live/" + Background of the row; the object is named by its ID.
    void SetData(const ::Orvel::Match3::Config::SuitThemeItem& row);
    void ShowAnima(bool on);
    const ::Orvel::Match3::Config::SuitThemeItem* themeData = nullptr;

private:
    void InitRefs();
    bool m_IsInit = false;
};

class UIPlayerLiveThemePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPlayerLiveThemePanel";
    static constexpr std::string_view kUIName = "UI_PlayerLiveThemePanel";

    struct OpenParam {
        // Run when the player moves on to the live room.
        std::function<void()> callback;
    };

    // The highlight's stop index for a tile count and the theme's index: one lap more when the theme lies
    // in the second half, two otherwise.
    static int StopStep(int matchThemeIndex, int tileCount);
    // Seconds the highlight stays on step i of a run ending at s.
    static float StepSeconds(int i, int stop);

    static void RegisterType();
    void OnOpen() override;

    std::vector<UIPlayerLiveThemeItem*> items;
    int matchThemeIndex = 0;
    bool canLive = false;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
};

} // namespace orvel::social::live_room
