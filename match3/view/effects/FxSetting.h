#pragma once
// Quality switches on an effect asset: each configured part shows at the quality levels whose bits are set
// in its mask (bit n: level n). The quality level is applied from outside; the board view calls nothing here.
//
//   { "type": "FxSetting", "mFxConfList": [ { "gameobject": "Glow", "fxlevel": 6 } ] }   // levels 1 and 2
//   setting->ApplyFxLevel(1);     // Glow shown
//   setting->ApplyFx2Low(0);      // parts not shown at level 0 are destroyed for good

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class FxSetting : public platform::Component {
public:
    struct FxConf {
        std::string path;
        platform::ObjectRef<platform::GameObject> gameobject;
        int fxlevel = 0;
        bool IsPlay(int level) const;
    };

    static void RegisterType();

    void ApplyFx(int level);
    void ApplyFxLevel(int level);
    void ApplyFx2Low(int level);
    int PlayLevel() const { return _playLevel; }

    std::vector<FxConf> mFxConfList;

protected:
    void Awake() override;

private:
    int _playLevel = -1;
};

} // namespace orvel::match3::view
