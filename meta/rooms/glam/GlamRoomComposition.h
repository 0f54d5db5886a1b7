#pragma once
// The glam room in the running program: its services over the make-up tool pool, the word filter, the
// pop-up queue and the game server's contest sign-up (each getter may answer null until its owner exists).
//
//   GlamRoomComposition glamRoom({.toolPool = [] { return MakeUpComposition::Pool(); },
//                                 .words = &game.GetDirtyWord(),
//                                 .network = [&] { return connection.IsAttached() ? &connection.GetNetwork() : nullptr;
//                                 }});
//
// What it installs it removes again when it goes. The avatar service and the contest controller are not part
// of this build: their slots stay empty (custom suit pictures come from the capture rig, the contest's own
// record is kept by the server's reply alone). Main thread only.

#include "meta/rooms/glam/GlamRoomServices.h"

#include <functional>
#include <optional>
#include <string>

namespace orvel::shell {
class DirtyWord;
}
namespace orvel::net {
class Network;
}

namespace orvel::meta::rooms::glam {

struct GlamRoomCompositionOptions {
    std::function<makeup::looks::MakeUpToolManager*()> toolPool{};
    shell::DirtyWord* words = nullptr;
    std::function<net::Network*()> network{};
    // The make-up gift offer's panel, offered once when the glam room closes; empty: no offer.
    std::function<std::optional<std::string>()> makeUpGiftPanel{};
};

class GlamRoomComposition {
public:
    explicit GlamRoomComposition(GlamRoomCompositionOptions options);
    ~GlamRoomComposition();
    GlamRoomComposition(const GlamRoomComposition&) = delete;
    GlamRoomComposition& operator=(const GlamRoomComposition&) = delete;
};

} // namespace orvel::meta::rooms::glam
