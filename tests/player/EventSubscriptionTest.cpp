/*
 * Runs the shared typed subscription cases against the player's own event.
 */
#include "player/Event.h"
#include "support/EventSubscriptionCases.h"

namespace orvel::testing_support {

INSTANTIATE_TYPED_TEST_SUITE_P(Player, EventSubscription, ::testing::Types<player::Event<int>>);

} // namespace orvel::testing_support
