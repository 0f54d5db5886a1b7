/*
 * Decodes, encodes, checks and steps over UTF-8 bytes without keeping any state. Single code
 * points go through utf8proc, while the boundary and counting functions look at the bytes alone
 * and do no validation. IsValid walks the text with DecodeAt and takes a zero length as the sign
 * of a bad sequence.
 */
#include "platform/core/Utf8.h"

#include <utf8proc.h>

namespace orvel::platform::utf8 {
namespace {

constexpr bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

CodePoint DecodeAt(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return {};
    }
    utf8proc_int32_t value = -1;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                                         static_cast<utf8proc_ssize_t>(text.size() - at), &value);
    // A malformed sequence makes utf8proc return a negative error code; cast to size_t it would
    // become a huge length and throw the caller's position far past the text.
    if (length <= 0 || value < 0) {
        return {};
    }
    return {static_cast<char32_t>(value), static_cast<size_t>(length)};
}

bool IsCombiningMark(char32_t cp) {
    if (cp > 0x10FFFF) {
        return false;
    }
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

bool IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = DecodeAt(text, at).length;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return;
    }
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

size_t NextBoundary(std::string_view text, size_t at) {
    // Steps off the current byte first, so a lead byte moves on: for C3 A9 at 0, byte 1 is a
    // continuation and the result is 2.
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

size_t PreviousBoundary(std::string_view text, size_t at) {
    // For E2 82 AC and at = 3, bytes 2 and 1 are continuations, so the result is 0.
    size_t i = at - 1;
    while (i > 0 && IsContinuation(text[i])) {
        --i;
    }
    return i;
}

size_t CountLeadBytes(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        if (!IsContinuation(c)) {
            ++count;
        }
    }
    return count;
}

int32_t Utf16Length(std::string_view text) {
    int32_t units = 0;
    for (const char c : text) {
        if (!IsContinuation(c)) {
            // Without the cast a signed char holding 0xF0 would be negative and count as one unit.
            units += static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1; // a four-byte sequence is a surrogate pair
        }
    }
    return units;
}

} // namespace orvel::platform::utf8
