#pragma once
// What the make-up looks read outside their library: the item catalogue, the make-up event table and the
// first make-up battle row (the default avatar). Pictures and profiles load through ui::LoaderServices (the
// asset catalog's typed loader), by catalog address only. The composition root installs them:
//
//   LooksServices::Install({.item = [&](int32_t id) { return configs.GetItem(id); },
//                           .events = [&] { return configs.Get<cfg::PBKxMakeUpEvents>(); },
//                           .pve = [&] { return configs.Get<cfg::PveConfigs>(); }});
//   ...
//   LooksServices::Install({});   // before those tables go
//
// Each empty slot answers null: the item is unknown, there are no events, no default avatar. Main thread
// only.

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>

namespace orvel::meta::makeup::looks {

namespace cfg = ::Orvel::Match3::Config;

struct LooksServices {
    std::function<const cfg::PBItem*(int32_t id)> item;
    std::function<const cfg::PBKxMakeUpEvents*()> events;
    std::function<const cfg::PveConfigs*()> pve{};

    static void Install(LooksServices services);
    static const LooksServices& Current();

    // The slots applied (null when empty).
    static const cfg::PBItem* Item(int32_t id);
    static const cfg::PBKxMakeUpEvents* Events();
    static const cfg::PveConfigs* Pve();
    // The make-up event an item draws (the event under the item's makeUpId), or null.
    static const cfg::PBKxMakeUpEvent* LookOfItem(int32_t itemId);
};

} // namespace orvel::meta::makeup::looks
