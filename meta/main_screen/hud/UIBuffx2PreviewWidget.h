#pragma once
// The pop-over next to a reward tag that previews which event rewards a multiplier doubles: one icon with
// its count per running event (collect, player rank, guild collect), shown until the next touch.
//
//   preview->Init(2);      // the multiplier; the icons are built once per widget
//   preview->Show();       // hidden again at the first frame with a finger down
//
// Children: "IconTemplate" (one icon: a SpriteLoader and a Text below it, copied per event) and
// "PreviewText" (a localized text whose number is its variable "0", also given as the positional "{0}").
// It starts hidden. The events come from the main screen's feature table. Main thread only.

#include "meta/main_screen/hud/LocalizedCaption.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::meta::main_screen {

class UIBuffx2PreviewWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kIconFolder = "Item_90/";
    static constexpr std::string_view kPlayerRankIcon = "Trophy_h124";
    static constexpr std::string_view kGuildCollectIcon = "Donut_h124";

    struct Icon {
        std::string name;
        int32_t count = 0;
        friend bool operator==(const Icon&, const Icon&) = default;
    };
    // The icons of the running events, in order: the collect event (its count halved during an infinite
    // level), the player rank, the guild collect.
    static std::vector<Icon> EventIcons(int32_t x2);

    platform::ObjectRef<platform::GameObject> IconTemplate;
    platform::ObjectRef<platform::ui::Text> PreviewText;

    void Init(int32_t x2);
    // Builds the icons while the template is still active (so once per widget).
    void InitIcons();
    void Show();
    bool IsShow() const { return m_IsShow; }
    int32_t X2() const { return m_X2; }

    // Registers "UIBuffx2PreviewWidget" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Awake() override;
    void Update() override;

private:
    bool m_IsInit = false;
    int32_t m_X2 = 0;
    bool m_IsShow = false;
    LocalizedCaption m_Preview;
};

} // namespace orvel::meta::main_screen
