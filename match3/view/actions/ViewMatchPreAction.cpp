/*
 * Watches match actions pass by and reacts to four of them with a sound or a change to the
 * controller's state. Whatever the type, the action then goes to the level screen's handler. The
 * side effects come first, so the handler already sees the controller updated.
 */
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// The gate of every match action on its way to the level screen, the engine's and the view's own: it plays
// the result music and the booster sounds, records the settlement's start, and passes every action on
// unchanged.
class ViewMatchPreAction final : public ViewActionBase<MatchActionParam> {
public:
    // The handler is fetched once, at construction, so it has to be registered with the controller
    // before this action is created. With none, the sounds and the state changes still happen.
    explicit ViewMatchPreAction(view::ViewController& controller)
        : ViewActionBase(controller), m_ViewMatchAction(controller.LevelMatchAction()) {}

    void Execute(MatchActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        switch (param->MatchActionType) {
        case EMatchActionType::GameFail:
            PlaySound(Config.SoundBGMFail);
            break;
        case EMatchActionType::GameSettlement:
            // The flag is set even if the payload is of another type; just the diamond total
            // depends on the cast. ViewDiamondAction counts up from that total.
            ViewController.IsEnterSettlement = true;
            if (const auto* settlement = dynamic_cast<const MatchSettlementParam*>(param->Param)) {
                ViewController.Diamond = settlement->Diamond;
            }
            break;
        case EMatchActionType::GameSuccess:
            PlaySound(Config.SoundBGMSuccess);
            break;
        case EMatchActionType::EndUseProp:
            if (const auto* prop = dynamic_cast<const MatchPropParam*>(param->Param);
                prop != nullptr && prop->IsScueess) {
                // A booster that was not used successfully makes no sound.
                PlaySound(PropSound(prop->PropId));
            }
            break;
        default:
            break;
        }
        if (m_ViewMatchAction != nullptr) {
            m_ViewMatchAction->Execute(*param);
        }
    }

private:
    const std::string& PropSound(EPropId propId) const {
        // Static, so that the returned reference outlives the call. Unlisted boosters get this
        // empty name, which PlaySound ignores.
        static const std::string none;
        switch (propId) {
        case EPropId::Hammer:
            return Config.SoundHammer;
        case EPropId::Refresh:
            return Config.SoundRefresh;
        case EPropId::Dart:
            return Config.SoundDart;
        case EPropId::Bowling:
            return Config.SoundBowling;
        default:
            return none;
        }
    }

    void PlaySound(const std::string& sound) {
        if (SoundSystem != nullptr && !sound.empty()) {
            SoundSystem->PlaySound(sound);
        }
    }

    IViewAction* m_ViewMatchAction = nullptr;
};

ORVEL_VIEW_ACTION(EActionType::MatchAction, ViewMatchPreAction)

} // namespace orvel::match3::view
