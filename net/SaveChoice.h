#pragma once
// The save-choice question of the cloud-save road, asked of the panel above the request layer:
//
//   class SaveChoicePanel : public net::ISaveChoice { ... };     // opens "UI_DataSelect"
//   PlayerNetworkHooks hooks({..., .saveChoice = &choice});
//
// The answer: true keeps the local copy, false takes the cloud copy, nothing when no panel can ask.

#include "platform/core/Task.h"

#include <optional>
#include <string>

namespace orvel::net {

class ISaveChoice {
public:
    virtual ~ISaveChoice() = default;
    virtual platform::Task<std::optional<bool>> AskUseClientCopy(std::string userId) = 0;
};

} // namespace orvel::net
