#pragma once
// The stage background asset's widget ("StageGiftPack/<variant>"): its sprite loaders "BaseBG", "PackBG",
// "Pic1" and "Pic2" are set up in the asset; the widget has no behaviour of its own.

#include "ui/framework/UIWidget.h"

#include <string_view>

namespace orvel::shop::giftpack {

class UILadderGiftPackBGWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UILadderGiftPackBGWidget";
    static void RegisterType();
};

// The gift packs' panel and widget types, for the prefabs.
void RegisterGiftPackTypes();

} // namespace orvel::shop::giftpack
