/*
 * Runs the shared EventSubscription cases against both event types, so each must pass the same
 * subscription behaviour.
 */
#include "platform/l10n/CallbackList.h"
#include "platform/ui/input/UIEvent.h"
#include "support/EventSubscriptionCases.h"

namespace orvel::testing_support {

using UIAndLocaleEvents = ::testing::Types<platform::ui::UIEvent<int>, platform::l10n::CallbackList<int>>;
INSTANTIATE_TYPED_TEST_SUITE_P(Platform, EventSubscription, UIAndLocaleEvents);

} // namespace orvel::testing_support
