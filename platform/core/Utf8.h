#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 decoding and stepping over byte strings.
//
//     for (size_t at = 0; at < text.size();) {
//         const utf8::CodePoint cp = utf8::DecodeAt(text, at);
//         if (cp.length == 0) { /* malformed: the caller decides */ }
//         at += cp.length;
//     }
//
// DecodeAt is strict: shortest forms only, no surrogates, nothing past U+10FFFF, no sequence cut short by the
// end of the text. The boundary helpers never fail: they step by lead bytes alone, so broken text still moves
// forward one step per lead byte (or stray run of continuation bytes) and a caller that cuts at a boundary
// never splits a well-formed sequence.
namespace orvel::platform::utf8 {

// One decoded code point and the bytes it took; length 0 for a malformed or truncated sequence.
struct CodePoint {
    char32_t value = 0;
    size_t length = 0;
};

CodePoint DecodeAt(std::string_view text, size_t at);

// A combining mark (general category Mn, Mc or Me): it belongs to the character before it.
bool IsCombiningMark(char32_t cp);

// Whether the whole text decodes.
bool IsValid(std::string_view text);

// Appends the encoding of `cp`; a surrogate or a value past U+10FFFF appends nothing.
void Append(std::string& out, char32_t cp);

// From `at`, the next byte that is not a continuation byte (or the end).
size_t NextBoundary(std::string_view text, size_t at);

// Before `at` (at > 0), the last byte that is not a continuation byte (0 when there is none).
size_t PreviousBoundary(std::string_view text, size_t at);

// The bytes that are not continuation bytes: the code points of well-formed text.
size_t CountLeadBytes(std::string_view text);

// The UTF-16 length of well-formed text counted by lead bytes (a four-byte lead or above counts two).
int32_t Utf16Length(std::string_view text);

} // namespace orvel::platform::utf8
