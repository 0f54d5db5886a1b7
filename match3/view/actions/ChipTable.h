#pragma once
// Small operations on the controller's chip table that several message handlers share.

#include "match3/view/core/ViewController.h"

namespace orvel::match3::view {

// Releases the view under `key` and removes the entry; false when there is none.
inline bool ReleaseChip(ViewController& controller, int32_t key) {
    auto it = controller.Chips().find(key);
    if (it == controller.Chips().end()) {
        return false;
    }
    const ViewChipHandle handle = it->second;
    controller.RemoveChip(key);
    handle.RemoveReference();
    return true;
}

// The view under `key` while its handle is valid, else null; with the handle.
inline ViewChip* FindChip(const ViewController& controller, int32_t key, ViewChipHandle* handle = nullptr) {
    auto it = controller.Chips().find(key);
    if (it == controller.Chips().end() || !it->second.IsVaild()) {
        return nullptr;
    }
    if (handle != nullptr) {
        *handle = it->second;
    }
    return it->second.ViewChip();
}

// The group view under (type, group id), or null.
inline ViewChipGroup* FindGroup(const ViewController& controller, EChipType chipType, int32_t groupId) {
    auto it = controller.ChipGroups.find({chipType, groupId});
    return it == controller.ChipGroups.end() ? nullptr : it->second.get();
}

} // namespace orvel::match3::view
