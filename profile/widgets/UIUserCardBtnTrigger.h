#pragma once
// Put on the head button of a list row: a tap opens the player card of the row's player. The row fills in
// whose head it is: a user id, or a simulated rival's whole record (which wins over the id). An empty id
// opens the player's own card.
//
//   trigger->UserID = member.userid();        // a guild member row
//   trigger->Robot = rival;                   // a rival's row
//
// A trigger linked to a confirm overlay (`confirmPanel`, set in the asset) shows the overlay's button beside
// the head at the first tap; that button opens the card. Offline, the card's opening shows the offline prompt
// instead. Registered in prefabs as "UIUserCardBtnTrigger" (it
// needs a Button on the same object). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"

#include "PBUser.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::profile::widgets {

class UIUserCardTriggerConfirmPanel;

class UIUserCardBtnTrigger : public platform::Component {
public:
    static constexpr float kBlurSeconds = 0.03f;

    static void RegisterType();

    void OnBtnClick();
    void OpenUserCardPanel();

    platform::ObjectRef<UIUserCardTriggerConfirmPanel> confirmPanel;
    std::string UserID;
    std::optional<::pb::SimpleUser> Robot;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine OpenProcess();

    platform::Subscription m_Listener;
};

} // namespace orvel::profile::widgets
