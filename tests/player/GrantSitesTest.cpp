// Views never grant or spend: a panel, widget, row, block, item view or prefab behaviour of the feature
// folders asks its feature's controller, which holds the grant handle. The scan reads the sources (comments
// and string literals left out) for a grant handle or a member call of a grant or spend operation.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 6> kViewFolders = {"ui", "liveops", "social", "meta", "shop", "profile"};

// Views allowed to grant or spend, each with its reason: none today. A view that grants asks its controller.
const std::map<std::string, std::string, std::less<>>& AllowList() {
    static const std::map<std::string, std::string, std::less<>> list = {};
    return list;
}

// A view by its file name: UI*, or a name with Panel, Widget, Row, Block, Item, View or Behaviour in it.
bool IsViewFile(std::string_view stem) {
    if (stem.size() > 2 && stem.starts_with("UI") && std::isupper(static_cast<unsigned char>(stem[2]))) {
        return true;
    }
    constexpr std::array<std::string_view, 7> kMarks = {"Panel", "Widget", "Row", "Block", "Item", "View", "Behaviour"};
    return std::any_of(kMarks.begin(), kMarks.end(),
                       [stem](std::string_view mark) { return stem.find(mark) != std::string_view::npos; });
}

// The code without comments and without the contents of string and character literals.
std::string CodeOnly(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            out += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
            out += ' ';
        } else if (c == 'R' && i + 2 < text.size() && text[i + 1] == '"') {
            const size_t open = text.find('(', i + 2);
            const std::string close = ")" + std::string(text.substr(i + 2, open - (i + 2))) + "\"";
            const size_t end = open == std::string_view::npos ? open : text.find(close, open);
            i = end == std::string_view::npos ? text.size() : end + close.size() - 1;
            out += "\"\"";
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n') {
                j += text[j] == '\\' ? 2 : 1;
            }
            i = std::min(j, text.size());
            out += c;
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// What in a source grants or spends: the grant handle named anywhere, or a member call of an operation that
// changes the player's holdings. `Claim` and `CompleteTask` are also the names of controllers' own
// operations, so they count only through the handle.
std::vector<std::string> GrantSitesIn(std::string_view source) {
    static const std::regex kSite(
        R"(\bGrants\b|(?:\.|->)\s*(AddDiamond|MinusDiamond|SetDiamond|AddStar|MinusStar|SetStar|MinusMakeUpMoney|)"
        R"(SetMakeUpMoney|AddLife|AddShareLife|MinusLife|SetLife|AddProp|MinusProp|SetProp|MinusItem|AddItem|)"
        R"(AddItemNoSave|PurchaseItemWithDiamond|PurchaseItem|PurchaseCompleted|CompleteLimitedRoomTask|)"
        R"(CompleteLimitMakeUpTask|AddLimitedRoomToken|AddBattlepassBarrierReward)\s*\()");
    const std::string code = CodeOnly(source);
    // "line: name name" per line with a site.
    std::vector<std::string> sites;
    long lastLine = 0;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kSite); it != std::sregex_iterator(); ++it) {
        const auto& match = *it;
        const long line = std::count(code.begin(), code.begin() + match.position(), '\n') + 1;
        const std::string name = match[1].matched ? match[1].str() : match.str();
        if (line == lastLine) {
            sites.back() += " " + name;
        } else {
            sites.push_back(std::to_string(line) + ": " + name);
        }
        lastLine = line;
    }
    return sites;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The view sources with grant sites, by path relative to the source root.
std::map<std::string, std::vector<std::string>> ViewsThatGrant(const fs::path& root) {
    std::map<std::string, std::vector<std::string>> found;
    for (std::string_view folder : kViewFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
                !IsViewFile(path.stem().string())) {
                continue;
            }
            if (auto sites = GrantSitesIn(ReadFile(path)); !sites.empty()) {
                found[fs::relative(path, root).generic_string()] = std::move(sites);
            }
        }
    }
    return found;
}

TEST(GrantSites, ViewFilesAreKnownByTheirNames) {
    struct Case {
        std::string_view stem;
        bool view;
    };
    const std::vector<Case> cases = {
        {"UIMatch3Settlement", true},
        {"UIGuildEnterPanel", true},
        {"PinataPanel", true},
        {"FlipCardWidgets", true},
        {"GuildRankRows", true},
        {"VoteRewardBlock", true},
        {"PVEShopBuyItem", true},
        {"ChapterScrollView", true},
        {"FlyBehaviour", true},
        {"FlipCardController", false},
        {"Battlepass", false},
        {"ChapterSettlement", false},
        {"UIFrameworkComposition", true},
        {"Uint", false},
        {"UI", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsViewFile(c.stem), c.view) << c.stem;
    }
}

TEST(GrantSites, TheScanFindsGrantsAndSpendsButNotTheirMentions) {
    struct Case {
        const char* name;
        std::string_view source;
        std::vector<std::string> sites;
    };
    const std::vector<Case> cases = {
        {"AGrantThroughAHandle", "player::Grants(*player).AddItem(11, 5, R::Level);", {"1: Grants AddItem"}},
        {"AHandleKeptForLater", "const player::Grants grants(p);", {"1: Grants"}},
        {"ASpendOnTheNextLine", "x();\n  player\n      ->MinusDiamond(price, R::ItemByGold);", {"3: MinusDiamond"}},
        {"ASetterOfACount", "p.SetProp(5, 0);", {"1: SetProp"}},
        {"AGrantInsideALambda", "Bind([&] { ctrl.Player().AddLife(1, R::Share); });", {"1: AddLife"}},
        {"ACommentOnly", "// player.AddItem(11, 5, ...);\n/* Grants */ int x;", {}},
        {"AStringOnly", R"src(Log("player->AddItem(11)"); auto s = R"x(Grants.AddStar(1))x";)src", {}},
        {"AControllersOwnClaim", "gift->Claim(meal, info); pinata.Claim(stage);", {}},
        {"AViewsOwnHelper", "AddProp(11, product.diamond());", {}},
        {"AReadOfACount", "player->GetProp(5); player->Diamond();", {}},
        {"ALongerName", "UIGrantsPanel* p; p->AddItemView(row);", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrantSitesIn(c.source), c.sites) << c.name;
    }
}

TEST(GrantSites, NoViewGrantsOrSpendsOutsideTheAllowList) {
    const fs::path root = ORVEL_SOURCE_DIR;
    const auto found = ViewsThatGrant(root);
    for (const auto& [path, sites] : found) {
        if (AllowList().contains(path)) {
            continue;
        }
        std::string lines;
        for (const std::string& site : sites) {
            lines += "\n  " + path + ":" + site;
        }
        ADD_FAILURE() << path << " grants or spends; move it into its feature's controller:" << lines;
    }
    for (const auto& [path, reason] : AllowList()) {
        EXPECT_TRUE(found.contains(path)) << path << " no longer grants: take it off the allow-list (" << reason << ")";
    }
}

} // namespace
} // namespace orvel::player::test
