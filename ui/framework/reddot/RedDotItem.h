#pragma once
// The badge of a condition red dot: shows `Go_RedDot` while one of its types' conditions holds for its
// ids. It registers under its types at its first frame and checks once; RedDotManager::NotifyAll updates it
// after that.
//
//   item->redDotTypes = {RedDotType::MakeUpUnReadItem};
//   item->redDotId = {suitItemId};
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/reddot/RedDotManager.h"

#include <vector>

namespace orvel::ui::RedDot {

class RedDotItem : public platform::Component {
public:
    platform::ObjectRef<platform::GameObject> Go_RedDot;
    std::vector<RedDotType> redDotTypes;
    std::vector<int> redDotId;

    // Shows or hides the dot when `force` or when `show` differs from what it shows.
    void SetData(bool show, bool force = false);
    void ForceCheck();
    const std::vector<RedDotType>& GetRedDotTypes() const { return redDotTypes; }
    bool IsShown() const { return bCachedRedDot; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool bCachedRedDot = false;
    bool m_registered = false;
};

} // namespace orvel::ui::RedDot
