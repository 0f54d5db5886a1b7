#pragma once
// One loaded asset: the bytes of its file, shared by every handle that loaded its address until the last of
// them is released.

#include <string>

namespace orvel::platform::assets {

struct Asset {
    std::string address; // "Configs/PBItems"
    std::string name;    // the address's last part: "PBItems" (for config tables, the message type's name)
    std::string type;    // full message name of a converted table ("Orvel.Match3.Config.PBItems"), else empty
    std::string bytes;
};

} // namespace orvel::platform::assets
