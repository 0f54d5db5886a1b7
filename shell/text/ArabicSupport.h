#pragma once
// Set on an object with an RTLText: when the object is created, the text is always fixed as right-to-left
// while the selected locale is Arabic (and fixed only when it holds right-to-left letters otherwise), and in
// Arabic a left alignment becomes right; other alignments stay.

#include "platform/core/Component.h"

namespace orvel::shell {

class ArabicSupport : public platform::Component {
protected:
    void Awake() override;
};

} // namespace orvel::shell
