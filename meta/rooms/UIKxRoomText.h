#pragma once
// "UI_plot_04": the room's title, shown when a room is entered for the first time. It shows the row's name
// (in "Name" and its shadow "NameShadow") for exactly its opening animation, then closes itself; `Task`
// ends when the opening has ended.
//
//   panels.Open(UIKxRoomText::kPanelName, std::any(roomRow));   // a PBKxRoom, copied
//
// Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::meta::rooms {

class UIKxRoomText : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxRoomText";
    static constexpr std::string_view kPanelName = "UI_plot_04";
    // The table of the room names.
    static constexpr std::string_view kStringTable = "Match3";

    platform::Task<void> Task() const { return m_Source.GetTask(); }

    void OnOpen() override;
    void OnOpenCompleted() override;

    // Registers "UIKxRoomText" (base "UIBase").
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    platform::TaskCompletionSource<void> m_Source;
};

} // namespace orvel::meta::rooms
