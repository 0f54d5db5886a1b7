// The icon sets file and the icons' animator parameters.
#include "meta/main_screen/main/MainIcons.h"
#include "meta/main_screen/main/UIMainConfig.h"

#include <gtest/gtest.h>

namespace orvel::meta::main_screen {
namespace {

// Player and TopLeft name the same animator parameter. None, All, Ignore and a combination such as
// Diamond | Star have no single parameter, so their name is empty and the optional holds nothing.
TEST(MainIconsTest, OnlySingleFlagsHaveAParameterAndPlayerSharesTopLeft) {
    const struct {
        EUIMainIcon icon;
        std::string_view parameter;
    } cases[] = {
        {EUIMainIcon::Diamond, "diamond"},
        {EUIMainIcon::Collect, "collect"},
        {EUIMainIcon::LimitedRoomMoney, "limited_room_money"},
        {EUIMainIcon::Player, "TopLeft"},
        {EUIMainIcon::TopLeft, "TopLeft"},
        {EUIMainIcon::Live, "live"},
        {EUIMainIcon::StarCoin, "StarCoin"},
        {EUIMainIcon::None, ""},
        {EUIMainIcon::All, ""},
        {EUIMainIcon::Ignore, ""},
        {EUIMainIcon::Diamond | EUIMainIcon::Star, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainIcons::ParameterName(c.icon), c.parameter) << static_cast<int32_t>(c.icon);
        EXPECT_EQ(MainIcons::Parameter(c.icon).has_value(), !c.parameter.empty()) << static_cast<int32_t>(c.icon);
    }
}

TEST(MainIconsTest, ValuesAscendAsUnsignedWithIgnoreLast) {
    const auto values = MainIcons::Values();
    ASSERT_EQ(values.size(), 22u);
    // Ignore is the top bit: read as signed it is -2147483648, as the UI_Signed entry below shows,
    // and would sort first. Cast to unsigned it is 2147483648 and sorts last.
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_LT(static_cast<uint32_t>(values[i - 1]), static_cast<uint32_t>(values[i])) << i;
    }
    EXPECT_EQ(values.back(), EUIMainIcon::Ignore);
}

// Seven entries go in and four come out, in file order. An unknown flag name, a missing Name and a
// number too big for 32 bits each drop their own entry and leave the others.
TEST(UIMainConfigTest, ReadsFlagNamesAndNumbersAndSkipsBadEntries) {
    const UIMainConfig config = UIMainConfig::Parse(R"({"Configs": [
        {"Name": "UI_Match3StartPanel", "Icons": ["Life", "Star"]},
        {"Name": "UI_ShowTip", "Icons": ["Ignore"]},
        {"Name": "UI_Reward", "Icons": 17},
        {"Name": "UI_Bad", "Icons": ["Sparkle"]},
        {"Icons": 1},
        {"Name": "UI_Huge", "Icons": 99999999999},
        {"Name": "UI_Signed", "Icons": -2147483648}
    ]})");
    ASSERT_EQ(config.Configs.size(), 4u);
    EXPECT_EQ(config.Configs[0].Name, "UI_Match3StartPanel");
    EXPECT_EQ(config.Configs[0].Icons, EUIMainIcon::Life | EUIMainIcon::Star);
    EXPECT_EQ(config.Configs[1].Icons, EUIMainIcon::Ignore);
    // 17 is 16 + 1, the bits of Diamond and Star together: a number is taken as the mask itself.
    EXPECT_EQ(config.Configs[2].Icons, EUIMainIcon::Diamond | EUIMainIcon::Star);
    EXPECT_EQ(config.Configs[3].Icons, EUIMainIcon::Ignore);
}

// Broken text, a wrong root and a list of the wrong type end in an empty config, not in an
// exception.
TEST(UIMainConfigTest, AFileWithoutAListGivesNoEntries) {
    for (const char* text : {"", "[]", "{\"Configs\": 3}", "not json"}) {
        EXPECT_TRUE(UIMainConfig::Parse(text).Configs.empty()) << text;
    }
}

} // namespace
} // namespace orvel::meta::main_screen
