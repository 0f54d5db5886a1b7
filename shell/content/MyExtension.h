#pragma once
// Human-readable byte counts for the download texts:
//
//   MyExtension::ToPrettySize(1536);          // "1.00 kb": whole units, the remainder dropped
//   MyExtension::ToPrettySize(1048576);       // "1.00 mb"
//
// The size is divided by 1024 while a whole unit of the next size is left, up to gb (1024 gb and more read
// as gb).

#include <cstdint>
#include <string>

namespace orvel::shell {

class MyExtension {
public:
    static std::string ToPrettySize(int64_t size) { return ConvertToPrettySize(size, 0); }
    static std::string ToPrettySize(int32_t size) { return ConvertToPrettySize(size, 0); }
    // `unit`: 0 byte, 1 kb, 2 mb, 3 gb.
    static std::string ConvertToPrettySize(int64_t size, int unit);
};

} // namespace orvel::shell
