/*
 * Parses the manifest's JSON text strictly into ordered type and label rules, then answers lookups
 * on them by asset address. Parse checks the shape of the whole text through the small key and
 * string helpers and stops at the first problem, so the caller gets either a complete manifest or
 * nullopt with one error line. The two lookups are const and share the glob matcher, but differ in
 * how they combine rules: a type comes from the first match, labels accumulate over the matches.
 */
#include "tools/content_builder/ContentManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>

namespace orvel::tools {

// The whole text must match, case-sensitively, and '*' may stand for nothing. There is no escape,
// so a literal '*' or '?' cannot be demanded.
bool MatchPattern(std::string_view pattern, std::string_view text) {
    // Iterative glob with one backtrack point: '*' never crosses '/', so backtracking stops at a '/'.
    size_t p = 0, t = 0;
    // starP is the last '*' seen and starT the end of the text it has swallowed so far; npos means
    // no star yet.
    size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        // Tested before the literal comparison so that a '*' in the text cannot use up the
        // pattern's star as a plain character.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == '?' ? text[t] != '/' : pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos && text[starT] != '/') {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars, which can match nothing, may remain in the pattern.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

namespace {

using ManifestJson = nlohmann::json;

bool OnlyKeys(const ManifestJson& object, std::initializer_list<std::string_view> keys, std::string_view where,
              std::string& error) {
    for (const auto& item : object.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            error = std::string(where) + ": unknown key \"" + item.key() + "\"";
            return false;
        }
    }
    return true;
}

bool ReadString(const ManifestJson& object, const char* key, std::string& out, std::string_view where,
                std::string& error) {
    auto it = object.find(key);
    // The type test must come before get_ref, which throws on a value that is not a string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = std::string(where) + ": \"" + key + "\" must be a non-empty string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Appends to `out`; on failure the strings read before the bad one stay there, so callers must
// drop the result. An empty array is accepted even when the key is required.
bool ReadStrings(const ManifestJson& object, const char* key, std::vector<std::string>& out, bool required,
                 std::string_view where, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (!required)
            return true;
        error = std::string(where) + ": \"" + key + "\" is missing";
        return false;
    }
    if (!it->is_array()) {
        error = std::string(where) + ": \"" + key + "\" must be an array of strings";
        return false;
    }
    for (const ManifestJson& value : *it) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            error = std::string(where) + ": \"" + key + "\" must hold non-empty strings";
            return false;
        }
        out.push_back(value.get<std::string>());
    }
    return true;
}

} // namespace

std::optional<ContentManifest> ContentManifest::Parse(std::string_view text, std::string& error) {
    ManifestJson json;
    try {
        json = ManifestJson::parse(text);
    } catch (const ManifestJson::parse_error& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Unknown keys are errors, so a misspelt "lables" fails instead of silently dropping its
    // rules. A new key must be added to this list as well as read below.
    if (!OnlyKeys(json, {"package", "types", "labels"}, "manifest", error))
        return std::nullopt;

    ContentManifest manifest;
    if (json.contains("package") && !ReadString(json, "package", manifest.m_package, "manifest", error))
        return std::nullopt;

    for (const char* section : {"types", "labels"}) {
        auto list = json.find(section);
        if (list == json.end())
            continue;
        if (!list->is_array()) {
            error = std::string("\"") + section + "\" must be an array";
            return std::nullopt;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const ManifestJson& rule = (*list)[i];
            // Names the rule by its zero-based position, such as "labels[2]", for the helpers'
            // messages.
            std::string where = std::string(section) + "[" + std::to_string(i) + "]";
            if (!rule.is_object()) {
                error = where + ": must be an object";
                return std::nullopt;
            }
            if (std::string_view(section) == "types") {
                TypeRule typeRule;
                // The || chain stops at the first failure, so `error` keeps that message.
                if (!OnlyKeys(rule, {"match", "type"}, where, error) ||
                    !ReadString(rule, "match", typeRule.match, where, error) ||
                    !ReadString(rule, "type", typeRule.type, where, error))
                    return std::nullopt;
                manifest.m_types.push_back(std::move(typeRule));
            } else {
                LabelRule labelRule;
                if (!OnlyKeys(rule, {"match", "except", "labels"}, where, error) ||
                    !ReadString(rule, "match", labelRule.match, where, error) ||
                    !ReadStrings(rule, "except", labelRule.except, false, where, error) ||
                    !ReadStrings(rule, "labels", labelRule.labels, true, where, error))
                    return std::nullopt;
                manifest.m_labels.push_back(std::move(labelRule));
            }
        }
    }
    return manifest;
}

std::optional<std::string> ContentManifest::TypeFor(std::string_view address) const {
    for (const TypeRule& rule : m_types)
        if (MatchPattern(rule.match, address))
            return rule.type;
    return std::nullopt;
}

std::vector<std::string> ContentManifest::LabelsFor(std::string_view address) const {
    std::vector<std::string> labels;
    for (const LabelRule& rule : m_labels) {
        if (!MatchPattern(rule.match, address))
            continue;
        // An exception cancels this rule alone; a later rule can still give the address the same
        // label.
        if (std::any_of(rule.except.begin(), rule.except.end(),
                        [&](const std::string& pattern) { return MatchPattern(pattern, address); }))
            continue;
        // Labels keep the order of first appearance: matching rules with [A, B] and [B, C] give
        // [A, B, C].
        for (const std::string& label : rule.labels)
            if (std::find(labels.begin(), labels.end(), label) == labels.end())
                labels.push_back(label);
    }
    return labels;
}

} // namespace orvel::tools
