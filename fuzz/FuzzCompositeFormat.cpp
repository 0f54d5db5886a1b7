// Composite formats ("{0:N2} of {num}") with positional and named items.

#include "fuzz/FuzzInput.h"
#include "platform/l10n/CompositeFormat.h"

// The bytes are formatted twice: with the named resolver and all four arguments, then with
// positional arguments alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    using namespace orvel::platform::l10n;
    const FormatArg args[] = {FormatArg(-12), FormatArg(1234.5678), FormatArg(std::string("text")),
                              FormatArg(int64_t{1} << 40)};
    const NamedArgResolver names = [](std::string_view name) -> std::optional<FormatArg> {
        if (name == "num") {
            return FormatArg(3);
        }
        return std::nullopt;
    };
    const std::string_view format = orvel::fuzz::Text(data, size);
    TryFormat(format, args, &names);
    // size % 5 is 0 to 4, so first() never runs past the four arguments; a 7-byte input gets two,
    // which leaves {2} without a value.
    FormatArgs(format, std::span<const FormatArg>(args).first(size % 5));
    return 0;
}
