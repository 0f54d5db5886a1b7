#pragma once
// The player state's side of the A/B tests: the save record keeps the player's test assignments so that
// they hold offline and across starts. The player state implements it; until it is wired, nothing is stored.

#include "PBUser.pb.h"

namespace orvel::shell {

class IPlayerABTestStore {
public:
    virtual ~IPlayerABTestStore() = default;

    // Replaces the save record's collection with `collection` and saves the record locally (no upload mark).
    virtual void SetAbTest(const pb::AbTestCollection& collection) = 0;
    // The record's "LvTest" test becomes group "Local", treatment "main", never expiring, under the key "1".
    virtual void SetLocalLevelABTest() = 0;
    // The record's collection (`testCollection`), or null when the record holds none.
    virtual const pb::AbTestCollection* TestCollection() const = 0;
};

} // namespace orvel::shell
