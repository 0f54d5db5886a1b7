/*
 * Maps single icon flags to the animator booleans that show them, through one constant table. Both
 * lookups go through Find, which gives null for a value that has no row or a row without a hash
 * function. The list of values is derived from the same table, so a new row reaches the lookups
 * and the list together.
 */
#include "meta/main_screen/main/MainIcons.h"

#include "ui/framework/AnimatorHash.h"

#include <algorithm>
#include <array>

namespace orvel::meta::main_screen {

namespace {

// A null hash marks a value that is listed but has no animator parameter; its name is then empty
// as well. The hash is kept as a function and called only when Parameter asks for it.
struct IconRow {
    EUIMainIcon icon;
    std::string_view parameter;
    int (*hash)();
};

// Ascending unsigned order.
constexpr std::array kIcons{
    IconRow{EUIMainIcon::None, "", nullptr},
    IconRow{EUIMainIcon::Diamond, "diamond", &ui::AnimatorHash::Diamond},
    IconRow{EUIMainIcon::Life, "life", &ui::AnimatorHash::Life},
    IconRow{EUIMainIcon::Setting, "setting", &ui::AnimatorHash::Setting},
    IconRow{EUIMainIcon::Play, "play", &ui::AnimatorHash::Play},
    IconRow{EUIMainIcon::Star, "star", &ui::AnimatorHash::Star},
    IconRow{EUIMainIcon::Task, "task", &ui::AnimatorHash::Task},
    IconRow{EUIMainIcon::Chapter, "chapter", &ui::AnimatorHash::Chapter},
    IconRow{EUIMainIcon::Mail, "mail", &ui::AnimatorHash::Mail},
    IconRow{EUIMainIcon::Collect, "collect", &ui::AnimatorHash::CollectProgess},
    IconRow{EUIMainIcon::LimitedRoomMoney, "limited_room_money", &ui::AnimatorHash::LimitedRoomMoney},
    IconRow{EUIMainIcon::Player, "TopLeft", &ui::AnimatorHash::TopLeft},
    IconRow{EUIMainIcon::Live, "live", &ui::AnimatorHash::live},
    IconRow{EUIMainIcon::MakeUpMoney, "MakeUpMoney", &ui::AnimatorHash::MakeUpMoney},
    IconRow{EUIMainIcon::TopLeft, "TopLeft", &ui::AnimatorHash::TopLeft},
    IconRow{EUIMainIcon::Glamroom, "glamroom", &ui::AnimatorHash::Glamroom},
    IconRow{EUIMainIcon::Pegeant, "pegeant", &ui::AnimatorHash::Pegeant},
    IconRow{EUIMainIcon::All, "", nullptr},
    IconRow{EUIMainIcon::LuckyCharm, "LuckyCharm", &ui::AnimatorHash::LuckyCharm},
    IconRow{EUIMainIcon::PurpleMoney, "PurpleMoney", &ui::AnimatorHash::PurpleMoney},
    IconRow{EUIMainIcon::StarCoin, "StarCoin", &ui::AnimatorHash::StarCoin},
    IconRow{EUIMainIcon::Ignore, "", nullptr},
};

// Copied from the table in row order, so the ascending order that Values promises depends on where
// a new row is put. The array has static storage, so the span returned by Values outlives the
// call.
const std::array<EUIMainIcon, kIcons.size()> kValues = [] {
    std::array<EUIMainIcon, kIcons.size()> values{};
    std::transform(kIcons.begin(), kIcons.end(), values.begin(), [](const IconRow& row) { return row.icon; });
    return values;
}();

// The comparison is for equality, not for contained bits: Diamond and Life combined match no row
// and give null. None, All and Ignore do match a row, but their null hash turns the result into
// null too, so callers need a single check.
const IconRow* Find(EUIMainIcon icon) {
    const auto it = std::find_if(kIcons.begin(), kIcons.end(), [icon](const IconRow& row) { return row.icon == icon; });
    return it != kIcons.end() && it->hash != nullptr ? &*it : nullptr;
}

} // namespace

std::span<const EUIMainIcon> MainIcons::Values() {
    return kValues;
}

std::string_view MainIcons::ParameterName(EUIMainIcon icon) {
    const IconRow* row = Find(icon);
    return row != nullptr ? row->parameter : std::string_view{};
}

std::optional<int> MainIcons::Parameter(EUIMainIcon icon) {
    const IconRow* row = Find(icon);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->hash();
}

} // namespace orvel::meta::main_screen
