#pragma once
// Guard clauses for API boundaries: on a failed condition, log one error line naming the place and
// return a safe default instead of crashing.
//
//   ORVEL_CHECK_RET(index < size, {}, "index {} out of range {}", index, size);
//   ORVEL_CHECK(handle != nullptr, "no handle");            // returns from a void function

#include "platform/core/Log.h"

#define ORVEL_CHECK_RET(cond, retval, ...)                                                                            \
    do {                                                                                                               \
        if (!(cond)) [[unlikely]] {                                                                                    \
            ::orvel::platform::log::Error("{}: {} ({})", __func__, ::fmt::format(__VA_ARGS__), #cond);               \
            return retval;                                                                                             \
        }                                                                                                              \
    } while (false)

#define ORVEL_CHECK(cond, ...) ORVEL_CHECK_RET(cond, , __VA_ARGS__)

#define ORVEL_CHECK_CONTINUE(cond, ...)                                                                               \
    if (!(cond)) [[unlikely]] {                                                                                        \
        ::orvel::platform::log::Error("{}: {} ({})", __func__, ::fmt::format(__VA_ARGS__), #cond);                   \
        continue;                                                                                                      \
    }
