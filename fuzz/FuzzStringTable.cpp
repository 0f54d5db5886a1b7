// String tables, and every text of a table used as a composite format with a few arguments.

#include "fuzz/FuzzInput.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    using namespace orvel::platform::l10n;
    const std::optional<StringTable> table = StringTable::Parse(orvel::fuzz::Text(data, size), "fuzz table");
    if (!table) {
        return 0;
    }
    const FormatArg args[] = {FormatArg(7), FormatArg(2.5), FormatArg(std::string("x"))};
    for (const std::string& key : table->Keys()) {
        if (const std::string* text = table->Find(key)) {
            TryFormat(*text, args);
        }
    }
    return 0;
}
