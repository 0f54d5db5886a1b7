#pragma once
// "UIReviewBuildResults": a finished build group shown again. The room takes the state the group's build
// tasks left (from its first task); closing the panel takes the player back to their own room.
//
//   panels.Open("UIReviewBuildResults", UIReviewBuildResults::OpenParam{.firstTask = 11100});
//
// Main thread only.

#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string_view>

namespace orvel::meta::story::taskmap {

class UIReviewBuildResults : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIReviewBuildResults";
    static constexpr std::string_view kPanelName = "UIReviewBuildResults";

    struct OpenParam {
        int32_t firstTask = 0;
    };

    void OnOpen() override;
    void OnClose() override;

    // Registers "UIReviewBuildResults" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_reviewing = false;
};

} // namespace orvel::meta::story::taskmap
