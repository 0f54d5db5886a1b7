/*
 * Turns the parts of an effect on and off by quality level. The registered reader fills the list
 * with paths and masks, Awake turns the paths into object references, and the Apply calls work on
 * those references alone, so they change nothing before Awake has run. ApplyFx only toggles, while
 * ApplyFx2Low can remove parts.
 */
#include "match3/view/effects/FxSetting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

bool FxSetting::FxConf::IsPlay(int level) const {
    // Wraps any level into 0 to 31 so that the shift stays defined: 33 gives bit 1, and -1 gives
    // -1 + 32 = 31.
    const unsigned bit = static_cast<unsigned>(((level % 32) + 32) % 32);
    return (static_cast<unsigned>(fxlevel) >> bit & 1u) != 0;
}

void FxSetting::RegisterType() {
    platform::ui::ComponentRegistry::Register<FxSetting>("FxSetting")
        .Custom("mFxConfList",
                [](FxSetting& s, const platform::ui::Json& j, platform::ui::PropertyContext& ctx) {
                    if (!j.is_array()) {
                        ctx.Error("mFxConfList: expected an array");
                        return false;
                    }
                    s.mFxConfList.clear();
                    for (const auto& entry : j) {
                        if (entry.is_object()) {
                            // The reference stays empty until Awake; a missing mask is 0, which
                            // shows the part at no level.
                            s.mFxConfList.push_back({entry.value("gameobject", ""), {}, entry.value("fxlevel", 0)});
                        }
                    }
                    return true;
                })
        .Copy([](const FxSetting& from, FxSetting& to) { to.mFxConfList = from.mFxConfList; });
}

void FxSetting::Awake() {
    for (FxConf& conf : mFxConfList) {
        platform::GameObject* object = GetGameObject()->Find(conf.path);
        if (object == nullptr) {
            platform::log::Error("[Match3View] FxSetting of {}: \"{}\" names no object", GetGameObject()->GetName(),
                                 conf.path);
        }
        // Assigned even when nothing was found, so a reference copied along with another
        // component's list is replaced.
        conf.gameobject = object;
    }
}

void FxSetting::ApplyFx(int level) {
    for (const FxConf& conf : mFxConfList) {
        platform::GameObject* object = conf.gameobject.Get();
        if (object == nullptr) {
            continue;
        }
        const bool show = conf.IsPlay(level);
        if (object->IsActiveSelf() != show) {
            object->SetActive(show);
        }
    }
}

void FxSetting::ApplyFxLevel(int level) {
    // The level starts at -1, so a first call with 0 or above gets through.
    if (level == _playLevel) {
        return;
    }
    _playLevel = level;
    ApplyFx(level);
}

void FxSetting::ApplyFx2Low(int level) {
    if (mFxConfList.empty()) {
        return;
    }
    _playLevel = level;
    // Level 2 is recorded but changes no part, whatever the masks say.
    if (level == 2) {
        return;
    }
    for (FxConf& conf : mFxConfList) {
        platform::GameObject* object = conf.gameobject.Get();
        if (object == nullptr) {
            continue;
        }
        if (conf.IsPlay(level)) {
            object->SetActive(true);
        } else {
            platform::Destroy(object);
            // With the reference emptied, later Apply calls skip this entry.
            conf.gameobject.Reset();
        }
    }
}

} // namespace orvel::match3::view
