#include "meta/rooms/glam/GlamRoomServices.h"

#include <cstddef>

namespace orvel::meta::rooms::glam {

namespace {

GlamRoomServices& Installed() {
    static GlamRoomServices services;
    return services;
}

// The byte length of the first `count` UTF-8 code points of `text`.
size_t CodePointPrefix(const std::string& text, int count) {
    size_t at = 0;
    for (int n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) {
            ++at;
        }
    }
    return at;
}

} // namespace

void GlamRoomServices::Install(GlamRoomServices services) {
    Installed() = std::move(services);
}

const GlamRoomServices& GlamRoomServices::Current() {
    return Installed();
}

std::string GlamRoomServices::CleanName(std::string text, int characterLimit) {
    if (characterLimit > 0) {
        text.resize(CodePointPrefix(text, characterLimit));
    }
    if (const auto& filter = Current().filterWords) {
        filter(text);
    }
    return text;
}

} // namespace orvel::meta::rooms::glam
