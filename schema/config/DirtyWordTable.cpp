/*
 * Builds a tree of listed words, one UTF-16 unit per level, and replaces their matches in a text
 * with asterisks. The tree comes either from a word list, through ParseDirtyWordList and
 * BuildDirtyWordTable, or from serialized bytes through ParseDirtyWordTable. UTF-16 and UTF-8
 * texts have separate matchers that must keep the same rules: both fold ASCII case as the builder
 * does, and both stop at the first word end they meet. The masking functions touch the output
 * buffer only once a match is found, so it means something only when they return true.
 */
#include "schema/config/DirtyWordTable.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"

#include <google/protobuf/io/coded_stream.h>

#include <optional>

namespace orvel::schema::config {

namespace {

// Only A to Z change, as in 'A' (65) to 'a' (97); other letters must match exactly. Building and
// matching both need this fold, or upper-case entries would never be found.
constexpr char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// UTF-8 to UTF-16; nothing for malformed input (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u16string> ToUtf16(std::string_view text) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 needs bytes, so this is enough for the whole text.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const platform::utf8::CodePoint decoded = platform::utf8::DecodeAt(text, i);
        if (decoded.length == 0) {
            return std::nullopt;
        }
        i += decoded.length;
        char32_t cp = decoded.value;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits give 0xD83D and its
            // lower ten bits 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A position in UTF-8 text counted in UTF-16 units: the byte where a code point starts, and for a code point
// outside the basic plane whether the cursor stands on its second (low) unit.
struct UnitCursor {
    size_t byte = 0;
    bool low = false;
};

// The UTF-16 unit at the cursor of text known to be UTF-8; the cursor moves past it.
char16_t NextUnit(std::string_view text, UnitCursor& cursor) {
    const platform::utf8::CodePoint decoded = platform::utf8::DecodeAt(text, cursor.byte);
    const size_t i = cursor.byte + decoded.length;
    char32_t cp = decoded.value;
    if (cp < 0x10000) {
        cursor.byte = i;
        return static_cast<char16_t>(cp);
    }
    cp -= 0x10000;
    // A code point outside the basic plane takes two calls: the first returns the high unit and
    // leaves the byte position alone, the second returns the low unit and moves on. A loop that
    // tests the byte position therefore still visits the low unit.
    if (!cursor.low) {
        cursor.low = true;
        return static_cast<char16_t>(0xD800 + (cp >> 10));
    }
    cursor = {i, false};
    return static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// DirtyWordMatchAt over UTF-8 text; `after` receives the cursor behind the match.
size_t MatchAt(const cfg::PBDirtyWord& root, std::string_view text, UnitCursor cursor, UnitCursor& after) {
    const cfg::PBDirtyWord* node = &root;
    for (size_t k = 1; cursor.byte < text.size(); ++k) {
        const auto it = node->tree().find(FoldAscii(NextUnit(text, cursor)));
        if (it == node->tree().end()) {
            return 0;
        }
        node = &it->second;
        if (node->is_word()) {
            after = cursor;
            return k;
        }
    }
    return 0;
}

// Writes UTF-16 units as UTF-8, pairing surrogates; a half without its partner becomes U+FFFD.
class Utf8UnitWriter {
public:
    explicit Utf8UnitWriter(std::string& out) : m_out(out) {}

    void Put(char16_t unit) {
        if (IsLowSurrogate(unit) && m_high != 0) {
            // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            platform::utf8::Append(m_out, 0x10000 + ((static_cast<char32_t>(m_high) - 0xD800) << 10) + (unit - 0xDC00));
            m_high = 0;
            return;
        }
        Flush();
        // A high half is held back until the next unit shows whether its partner follows.
        if (IsHighSurrogate(unit)) {
            m_high = unit;
        } else {
            platform::utf8::Append(m_out, IsLowSurrogate(unit) ? 0xFFFD : unit);
        }
    }
    void Flush() {
        if (m_high != 0) {
            platform::utf8::Append(m_out, 0xFFFD);
            m_high = 0;
        }
    }

private:
    std::string& m_out;
    char16_t m_high = 0;
};

} // namespace

std::vector<std::string> ParseDirtyWordList(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view word = platform::Trim(text.substr(0, end));
        if (!word.empty()) {
            words.emplace_back(word);
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return words;
}

cfg::PBDirtyWord BuildDirtyWordTable(std::span<const std::string> words) {
    cfg::PBDirtyWord root;
    for (const std::string& word : words) {
        const std::optional<std::u16string> units = ToUtf16(word);
        if (!units) {
            platform::log::Warning("[DirtyWord] word list: \"{}\" is not UTF-8, left out", word);
            continue;
        }
        // Each unit adds a level to the tree, so the upper limit also bounds how deeply the
        // messages nest.
        if (units->empty() || units->size() > kDirtyWordMaxUnits) {
            platform::log::Warning("[DirtyWord] word list: \"{}\" has {} units (1 to {} allowed), left out", word,
                                   units->size(), kDirtyWordMaxUnits);
            continue;
        }
        cfg::PBDirtyWord* node = &root;
        for (char16_t c : *units) {
            // Creates the child when it is missing, so words with a common beginning share nodes
            // and a repeated word only marks the same node again.
            node = &(*node->mutable_tree())[FoldAscii(c)];
        }
        node->set_is_word(true);
    }
    return root;
}

bool ParseDirtyWordTable(std::string_view bytes, cfg::PBDirtyWord& out) {
    out.Clear();
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                 static_cast<int>(bytes.size()));
    // The messages nest with the length of the words, so the reader gets a depth limit of its own
    // in place of protobuf's default.
    input.SetRecursionLimit(kDirtyWordRecursionLimit);
    if (!out.MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
        // A read that fails midway may leave part of the tree behind, so it is dropped.
        out.Clear();
        return false;
    }
    return true;
}

size_t DirtyWordMatchAt(const cfg::PBDirtyWord& root, std::u16string_view text, size_t pos) {
    const cfg::PBDirtyWord* node = &root;
    for (size_t k = 0; pos + k < text.size(); ++k) {
        const auto it = node->tree().find(FoldAscii(text[pos + k]));
        if (it == node->tree().end()) {
            return 0;
        }
        node = &it->second;
        // The shortest word wins: with "ab" and "abc" listed, the text "abc" matches 2 units and
        // is masked as "**c".
        if (node->is_word()) {
            return k + 1;
        }
    }
    return 0;
}

bool MaskDirtyWords(const cfg::PBDirtyWord& root, std::u16string_view text, std::u16string& buffer) {
    bool masked = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = DirtyWordMatchAt(root, text, i);
        if (length > 0) {
            if (!masked) {
                // The first match copies the text before it; from then on each unit is appended.
                // With "ab" listed, "xAbc" first copies "x" and ends as "x**c".
                buffer.assign(text.substr(0, i));
                masked = true;
            }
            buffer.append(length, u'*');
            // The search goes on behind the match, so matches never overlap.
            i += length;
        } else {
            if (masked) {
                buffer.push_back(text[i]);
            }
            ++i;
        }
    }
    return masked;
}

bool MaskDirtyWords(const cfg::PBDirtyWord& root, std::string_view text, std::string& buffer) {
    // NextUnit advances by the decoded length, which is 0 for malformed bytes, so the loop below
    // would not end on such text.
    if (!platform::utf8::IsValid(text)) {
        return false;
    }
    bool masked = false;
    Utf8UnitWriter writer(buffer);
    UnitCursor i;
    while (i.byte < text.size()) {
        UnitCursor after;
        const size_t length = MatchAt(root, text, i, after);
        if (length > 0) {
            if (!masked) {
                buffer.assign(text.substr(0, i.byte));
                masked = true;
                if (i.low) {
                    // The match starts on the second half of a pair: its first half stands unmasked.
                    UnitCursor first{i.byte, false};
                    // The asterisk that follows leaves this half without a partner, so it comes
                    // out as U+FFFD. Later matches don't need the step, because their first half
                    // has already gone through the writer.
                    writer.Put(NextUnit(text, first));
                }
            }
            for (size_t k = 0; k < length; ++k) {
                writer.Put(u'*');
            }
            // The new position may be the low half of a pair, when the match ended on its high
            // half.
            i = after;
        } else if (masked) {
            writer.Put(NextUnit(text, i));
        } else {
            NextUnit(text, i);
        }
    }
    if (masked) {
        writer.Flush();
    }
    return masked;
}

std::string FilterDirtyWords(const cfg::PBDirtyWord& root, std::string_view text) {
    std::string buffer;
    if (!MaskDirtyWords(root, text, buffer)) {
        return std::string(text);
    }
    return buffer;
}

} // namespace orvel::schema::config
