/*
 * Builds one process-wide record on the first call and returns it thereafter.
 */
#include "match3/view/core/ViewMatchActionParam.h"

namespace orvel::match3::view {

MatchActionParam& ViewMatchActionParam::Instance() {
    static MatchActionParam instance;
    return instance;
}

} // namespace orvel::match3::view
