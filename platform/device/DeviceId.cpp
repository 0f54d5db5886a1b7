/*
 * Makes, checks and stores the random identifier of this installation. A stored id is used when it
 * passes IsUuid; otherwise a new one is made, written and returned. A bad file is set aside first,
 * because the new id goes to the same path.
 */
#include "platform/device/DeviceId.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <random>

namespace orvel::platform::device {

std::string NewUuidV4() {
    std::random_device rd;
    std::array<std::uint8_t, 16> bytes{};
    // Each draw supplies four bytes, low byte first, so four draws fill all sixteen.
    for (size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t r = rd();
        for (size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // The high four bits are replaced and the rest stay random: 0xa7 becomes 0x47, and in the line
    // below 0xd3 becomes 0x93.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two digits a byte put these dashes at text positions 8, 13, 18 and 23, the ones IsUuid
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

bool IsUuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit is undefined for negative values, hence the cast for bytes above 0x7F.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / kDeviceIdFileName;
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        auto text = ReadWholeFile(file);
        std::string_view id = text ? std::string_view(*text) : std::string_view();
        // The file is written with a newline after the id, which would make 37 characters and fail
        // the length check in IsUuid.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
            id.remove_suffix(1);
        if (IsUuid(id))
            return std::string(id);
        auto aside = KeepAside(file);
        log::Error("[Device] the device id file {} is {}; kept aside as {}, making a new id", file.string(),
                   text ? (text->empty() ? "empty" : "malformed") : "unreadable",
                   aside ? aside->string() : std::string("(could not move it)"));
    }
    std::string id = NewUuidV4();
    if (!WriteFileAtomic(file, id + "\n"))
        log::Error("[Device] cannot store the device id in {}; it will change at the next start", file.string());
    return id;
}

} // namespace orvel::platform::device
