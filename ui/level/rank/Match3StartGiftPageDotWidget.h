#pragma once
// One dot of the start panel's gift-pack pager: its `enable` child is the lit dot.
//
//   dot->SetShow(index == current);     // the start panel lights the dot of the current page
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::ui::level {

class Match3StartGiftPageDotWidget : public platform::Component {
public:
    bool Show() const { return _show; }
    void SetShow(bool show);

    static void RegisterType();

    // Set in the asset: the lit dot.
    platform::ObjectRef<platform::GameObject> enable;

private:
    bool _show = false;
};

} // namespace orvel::ui::level
