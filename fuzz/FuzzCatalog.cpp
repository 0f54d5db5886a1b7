// catalog.json of an asset folder, downloaded or shipped.

#include "fuzz/FuzzInput.h"
#include "platform/assets/CatalogFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    orvel::platform::assets::ParseCatalog(orvel::fuzz::Text(data, size), "catalog.json");
    return 0;
}
