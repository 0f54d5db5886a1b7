/*
 * Gives the base class its virtual destructor, defined outside the header.
 */
#include "social/modules/SocialModule.h"

namespace orvel::social::modules {

SocialModule::~SocialModule() = default;

} // namespace orvel::social::modules
