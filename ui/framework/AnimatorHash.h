#pragma once
// Animator parameter names the UI sets, hashed once for the process.
//
//   animator->SetTrigger(AnimatorHash::Open());

#include "platform/ui/animation/Animator.h"

namespace orvel::ui {

class AnimatorHash {
public:
    static int Open() {
        static const int hash = platform::ui::Animator::StringToHash("open");
        return hash;
    }
    static int Close() {
        static const int hash = platform::ui::Animator::StringToHash("close");
        return hash;
    }
};

} // namespace orvel::ui
