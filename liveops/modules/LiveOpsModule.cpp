/*
 * Gives the event modules' base its out-of-line virtual destructor.
 */
#include "liveops/modules/LiveOpsModule.h"

namespace orvel::liveops::modules {

LiveOpsModule::~LiveOpsModule() = default;

} // namespace orvel::liveops::modules
