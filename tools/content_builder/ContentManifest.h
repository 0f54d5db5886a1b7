#pragma once
// content/manifest.json: the few facts about the content that its file names do not tell.
//
//   {
//     "package": "Orvel.Match3.Config",
//     "types":  [ { "match": "Configs/StarterPack*", "type": "PBItems" } ],
//     "labels": [ { "match": "Configs/*", "except": ["Configs/*_*"], "labels": ["Preload"] },
//                 { "match": "Localization/*", "labels": ["Localization"] } ]
//   }
//
// - "package": the protobuf package of the config messages (default "Orvel.Match3.Config").
// - "types": the message type of the config assets whose name does not start with it (by default the type is
//   the asset name up to its first "_": "Configs/PBLevelDef_main_1" is a PBLevelDef). The first match wins.
// - "labels": every rule whose "match" fits the address and no "except" pattern does adds its labels.
// Patterns are matched against whole asset addresses: '*' stands for any run of characters except '/', '?'
// for one character. Every key is checked, so a misspelt key fails the build instead of being ignored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tools {

bool MatchPattern(std::string_view pattern, std::string_view text);

class ContentManifest {
public:
    static constexpr std::string_view DefaultPackage = "Orvel.Match3.Config";

    // The manifest as read from JSON; nullopt with `error` set (one line) for a bad manifest.
    static std::optional<ContentManifest> Parse(std::string_view json, std::string& error);

    const std::string& Package() const { return m_package; }
    // The type named by a "types" rule, or nullopt.
    std::optional<std::string> TypeFor(std::string_view address) const;
    // The labels of an address, in rule order, without repeats.
    std::vector<std::string> LabelsFor(std::string_view address) const;

private:
    struct TypeRule {
        std::string match;
        std::string type;
    };
    struct LabelRule {
        std::string match;
        std::vector<std::string> except;
        std::vector<std::string> labels;
    };
    std::string m_package{DefaultPackage};
    std::vector<TypeRule> m_types;
    std::vector<LabelRule> m_labels;
};

} // namespace orvel::tools
