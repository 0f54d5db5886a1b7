#pragma once
// What every fuzz target shares: the bytes as text, and a quiet log (a hostile input logs on every run).
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//       orvel::fuzz::QuietLog();
//       const std::string_view text = orvel::fuzz::Text(data, size);
//       ...
//   }

#include "platform/core/Log.h"

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvel::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Inputs that name a message type on their first line ("PBItems\n{...}"): the type whose name the line
// holds, else the one the line's first byte picks; `body` is what follows the line.
template <class Types> auto PickType(const Types& types, std::string_view input, std::string_view& body) {
    const size_t end = input.find('\n');
    const std::string_view name = input.substr(0, end);
    body = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    for (const auto* type : types) {
        if (type->GetDescriptor()->name() == name) {
            return type;
        }
    }
    return types[static_cast<unsigned char>(input.front()) % types.size()];
}

// Nothing is printed: every line is still formatted, then dropped below a level above Error; protobuf's
// own complaints (invalid UTF-8 in a string field) are dropped too.
inline void QuietLog() {
    static const bool once = [] {
        platform::log::SetLevel(static_cast<platform::log::Level>(static_cast<int>(platform::log::Level::Error) + 1));
        google::protobuf::SetLogHandler(nullptr);
        return true;
    }();
    (void)once;
}

} // namespace orvel::fuzz
