/*
 * Makes each parameter string a template argument, so every distinct string gets its own function
 * with its own static int. A method of AnimatorHash only selects the instantiation for its string;
 * the first call runs StringToHash and later calls return the stored value. No set-up call is
 * needed, and a name that is never asked for is never hashed.
 */
#pragma once
// Animator parameter names the panels and the main screen set, hashed once for the process.
//
//   animator->SetTrigger(AnimatorHash::Open());
//   animator->SetBool(AnimatorHash::Unlock(), true);
//
// Open and Close are the panel triggers; the others are the main screen's icon and state parameters.

#include "platform/ui/animation/Animator.h"

#include <cstddef>

namespace orvel::ui {

namespace detail {
// A string literal can't be a template argument itself, so its characters travel in this type.
// value has to stay public, or the type could no longer be used as one.
template <size_t N> struct HashName {
    // N includes the terminating zero: "open" gives N = 5, and the zero is copied too, so value
    // still ends like the literal.
    constexpr HashName(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) {
            value[i] = text[i];
        }
    }
    char value[N];
};
// One hash per name, computed on its first use.
template <HashName name> int AnimatorParameterHash() {
    // A local static is initialised once even if two threads make the first call together.
    static const int hash = platform::ui::Animator::StringToHash(name.value);
    return hash;
}
} // namespace detail

class AnimatorHash {
public:
    static int Open() { return detail::AnimatorParameterHash<"open">(); }
    static int Close() { return detail::AnimatorParameterHash<"close">(); }
    static int On() { return detail::AnimatorParameterHash<"on">(); }
    static int Diamond() { return detail::AnimatorParameterHash<"diamond">(); }
    static int Life() { return detail::AnimatorParameterHash<"life">(); }
    static int Setting() { return detail::AnimatorParameterHash<"setting">(); }
    static int Play() { return detail::AnimatorParameterHash<"play">(); }
    static int Star() { return detail::AnimatorParameterHash<"star">(); }
    static int Task() { return detail::AnimatorParameterHash<"task">(); }
    static int Chapter() { return detail::AnimatorParameterHash<"chapter">(); }
    static int Mail() { return detail::AnimatorParameterHash<"mail">(); }
    static int Unlock() { return detail::AnimatorParameterHash<"unlock">(); }
    static int ClickOnLock() { return detail::AnimatorParameterHash<"click_lock">(); }
    // The string selects the parameter, not the method's name: this one hashes "collect".
    static int CollectProgess() { return detail::AnimatorParameterHash<"collect">(); }
    static int LimitedRoomMoney() { return detail::AnimatorParameterHash<"limited_room_money">(); }
    static int PlayerProfile() { return detail::AnimatorParameterHash<"PlayerProfile">(); }
    // Separate from Life(): "live" and "life" are different strings, so each has its own hash.
    static int live() { return detail::AnimatorParameterHash<"live">(); }
    static int MakeUpMoney() { return detail::AnimatorParameterHash<"MakeUpMoney">(); }
    static int TopLeft() { return detail::AnimatorParameterHash<"TopLeft">(); }
    static int Glamroom() { return detail::AnimatorParameterHash<"glamroom">(); }
    static int Pegeant() { return detail::AnimatorParameterHash<"pegeant">(); }
    static int LuckyCharm() { return detail::AnimatorParameterHash<"LuckyCharm">(); }
    static int StarCoin() { return detail::AnimatorParameterHash<"StarCoin">(); }
    static int PurpleMoney() { return detail::AnimatorParameterHash<"PurpleMoney">(); }
};

} // namespace orvel::ui
