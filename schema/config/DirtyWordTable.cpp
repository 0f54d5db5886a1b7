#include "schema/config/DirtyWordTable.h"

#include "platform/core/Log.h"

#include <google/protobuf/io/coded_stream.h>

#include <optional>

namespace orvel::schema::config {

namespace {

constexpr char16_t FoldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// UTF-8 to UTF-16; nothing for malformed input (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::u16string> ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// UTF-16 to UTF-8. Only called on text that came from ToUtf16 with some units replaced by '*', so every
// surrogate left is half of a pair unless its partner was masked; a lone one is written as U+FFFD.
std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    auto put = [&out](char32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            put(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            put(0xFFFD);
        } else {
            put(c);
        }
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

std::vector<std::string> ParseDirtyWordList(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view word = Trim(text.substr(0, end));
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
        if (units->empty() || units->size() > kDirtyWordMaxUnits) {
            platform::log::Warning("[DirtyWord] word list: \"{}\" has {} units (1 to {} allowed), left out", word,
                                   units->size(), kDirtyWordMaxUnits);
            continue;
        }
        cfg::PBDirtyWord* node = &root;
        for (char16_t c : *units) {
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
    input.SetRecursionLimit(kDirtyWordRecursionLimit);
    if (!out.MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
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
                buffer.assign(text.substr(0, i));
                masked = true;
            }
            buffer.append(length, u'*');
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

std::string FilterDirtyWords(const cfg::PBDirtyWord& root, std::string_view text) {
    const std::optional<std::u16string> units = ToUtf16(text);
    if (!units) {
        return std::string(text);
    }
    std::u16string buffer;
    if (!MaskDirtyWords(root, *units, buffer)) {
        return std::string(text);
    }
    return ToUtf8(buffer);
}

} // namespace orvel::schema::config
