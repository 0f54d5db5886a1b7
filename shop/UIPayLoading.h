#pragma once
// The waiting overlay the store flow opens before the store is asked and closes on every outcome
// ("UI/UI_PayLoading"). It has no behaviour of its own.
//
//   ui.Open<UIPayLoading>();   ...   ui.Close<UIPayLoading>();

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::shop {

class UIPayLoading : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPayLoading";
    static constexpr std::string_view kUIName = "UI_PayLoading";
};

} // namespace orvel::shop
