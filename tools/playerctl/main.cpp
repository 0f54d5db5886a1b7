// playerctl: the player state of a data folder, headless. Reads the same save file, settings and built
// assets as the game, runs one operation through the player state (which saves as the game does) and
// prints the state as JSON on stdout.
//
//   playerctl show
//   playerctl add-item 11 50 --reason Mail
//   playerctl minus-item 102 1
//   playerctl add-life 5
//   playerctl set-life 40
//   playerctl win-level main
//   playerctl purchase 1001 777 --order GPA.1
//   playerctl upload                    (the server commands use the settings' game host, as the game does)
//   playerctl sync QT200001
//   playerctl buy 1001                  (the missed-order check first, then the store purchase)
//   playerctl check-orders              (the missed-order check alone)
//   playerctl mail                      (the mailbox, as the mail panel fetches it)
//   playerctl take-mail                 (the first untaken mail's rewards, as its row's button)
//   playerctl take-all-mail             (the mail panel's take-all)
//   playerctl lucky-draw                (the live events' takes: EventCommands.h)
//
// `show` changes nothing on disk: it loads a copy of the data folder. No command works on a save it could not
// read: the save is reported (exit code 1) and nothing on disk changes.
//
// Exit codes: 0 done, 1 start-up failed (or an unreadable save), 2 bad command line, 3 the operation changed
// nothing (the line says why), 4 the server could not be reached or refused the request.

#include "BattleCommands.h"
#include "EventCommands.h"

#include "net/GameConnection.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/prefs/Preferences.h"
#include "platform/program/ProgramOptions.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/ShopTables.h"
#include "schema/config/StoryTables.h"
#include "schema/player/SaveTime.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"
#include "shop/ShopServices.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "social/mail/MailComposition.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "SocialCommands.h"

#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "player/Grants.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <stdlib.h>

namespace orvel::tools::playerctl {
namespace {

namespace log = platform::log;
using player::EItemReason;
using player::PlayerData;

// ParseCommandLine appends SocialUsageText and BattleUsageText to this text, so it ends with a
// line break and their lines follow the options. The text is for reading only: a command becomes
// known through ArgumentCount, takes the server road through IsServerCommand and is run by the
// chains in Run or RunServerCommand, so a new command has to be entered in those places as well as
// here.
constexpr const char* UsageText = R"(usage: playerctl [options] <command>
commands:
  show                      print the player state as JSON
  add-item ID NUM           grant NUM of item ID (by its type, as rewards are granted)
  minus-item ID NUM         spend NUM of item ID
  add-life NUM              add lives (beyond the refill cap, as gifts do)
  set-life NUM              set the lives (1 to the refill cap)
  win-level main|gold|infinity
                            the level of that kind was won (as the level screen reports it)
  set-level NUM             the next main level (1 to the main level count + 1)
  complete-task ID          the story task was finished (its star cost is paid)
  purchase PAYID...         the store confirmed a purchase of these products (a Google purchase)
server commands (to the game host of the settings, as the game does):
  enter                     the game's road in: the cloud-save upload, then a session
  upload                    the cloud-save upload (a save without a user id gets one)
  sync USERID               replace the local save by the cloud copy of USERID
  bind google|facebook|apple ACCOUNT
                            bind the platform account to the save's user
  buy PAYID                 buy the product through the game's store flow (SDK::Purchase) on the desktop
                            store stand-in ("store_*" services settings), verified by the game server;
                            the missed-order check runs first
  check-orders              the missed-order check: every purchase the store still holds is verified,
                            granted (once per order) and consumed
  mail                      fetch the mailbox (a take a stop left journalled is settled by it) and
                            print its mails
  take-mail                 take the rewards of the first untaken mail, as its row's button does
  take-all-mail             take the rewards of every untaken mail, as the mail panel's button does
  lucky-draw                draw the rare machine's free single, as the lucky draw panel's free button does
  lucky-draw-normal         draw the classic machine's free single
  lucky-draw-paid           draw a paid single on the rare machine (in diamonds)
  lucky-draw-ten            draw a paid ten-draw on the rare machine (in diamonds)
  lucky-draw-video          draw the rewarded video's draw, as a watched video does
  lucky-draw-state          fetch the lottery record and print its machines (a draw an earlier run left
                            without its reply is sent again first)
  pinata-win                win normal levels until the pinata's first stage is reached
  pinata-win-all            win normal levels until the pinata's last stage is reached
  pinata-break              break the first reached stage of the pinata, as its panel's button does
  pinata                    print the pinata's run
  rush-start                start the lightning rush's race, as its start panel's button does
  rush-win                  win the race (points past every rival) and let its hour pass
  rush-result               take the race's result, as its result panel's button does
  rush                      print the race
  flip-ready                start the flip card's board and turn cards until a treasure is due
  flip                      turn one card of the flip card's board, as a tap does
  flip-state                print the flip card's floor
  ladder-enter              upload a ladder total above the group's best (the first place)
  ladder                    print the ladder's period: the place, its bracket's reward, taken or not
  ladder-claim              take the ladder period's reward, as the settlement's claim button does
  ladder-newcomer           print the ladder's newcomer reward of the period: claimed or not, what it grants
  ladder-newcomer-claim     claim the newcomer reward, as the rank panel's pop-up does
  pve-phase-ready           count the weekly battle's wins up to its first phase reward
  pve-phase-claim           claim that phase reward, as the battle panel's chest does
  pve-phase                 print the first phase reward: claimed or not, what it grants
  limit-makeup              print the limited make-up event's first stage: done, claimed, what it grants
  limit-makeup-claim        claim that stage, as the event's reward panel does
  infinite-enter            upload an infinite level total above the board's best (the first place)
  infinite-claim            give the infinite level its edition's entry, as at a start, until the previous
                            edition's reward claim has settled (a fresh save claims it)
  infinite                  the same (settles a claim a stop left), then print the previous edition
  live-rob                  finish a rob of another room with its loot, as the rob level's end does
  live-rob-state            fetch the own live room (a loot a stop left is paid) and print today's robs
options:
  --reason NAME             the item reason of add-item and minus-item (default None; a name or a number)
  --order ID                the order id of purchase (an order already granted grants nothing)
  --assets DIR              the built asset folder (default: this build's)
  --data-dir DIR            the persistent data folder, as the game's --data-dir
  --settings FILE           the settings file, as the game's --settings
  --help                    show this text
  --version                 show the program's version
Every change is saved to the data folder's local save at once. The state after the command is printed.
)";

// The checked command line. Once ParseCommandLine has returned one, the counts hold: words has
// WordCount entries, numbers has ArgumentCount entries (one or more for purchase), and levelKind
// is set for win-level. The code behind it relies on this and indexes numbers[0], numbers[1] and
// words[0] without asking again, so loosening a check there means adding one here.
struct CommandLine {
    std::string command;
    std::vector<int32_t> numbers;
    std::vector<std::string> words; // sync, bind
    std::string levelKind;          // win-level
    // Stays empty without --order and is then handed to the purchase as an empty id.
    std::string orderId;
    EItemReason reason = EItemReason::None;
    std::string assetsDir = ORVEL_DEFAULT_ASSETS;
    // Without a value the device code picks the folder by its own rules. For show, Run puts the
    // path of a temporary copy in the device options instead; this field keeps what was typed.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
};

// The whole text must be one number that fits 32 bits. "50" gives 50 and "-3" gives -3, while "",
// " 5", "+5", "50x" and "2147483648" give nullopt, because from_chars skips no blanks, takes no
// plus sign and reports a value out of range.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code alone is not enough: for "50x" from_chars reads 50 without an error and stops
    // at the x, so the end pointer must also have reached the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The count of words (not numbers) a server command takes.
size_t WordCount(std::string_view command) {
    // sync takes a user id; bind takes a platform name and an account. These are kept as text, so
    // an id or account made of digits is not turned into a number and may be longer than an int32
    // allows.
    return command == "sync" ? 1 : command == "bind" ? 2 : 0;
}

// The count of numbers a command takes; SIZE_MAX for an unknown command. `purchase` takes one or more.
size_t ArgumentCount(std::string_view command) {
    if (IsEventCommand(command)) {
        return 0;
    }
    // 0 here means no numbers, not no arguments: win-level's kind goes to levelKind, and the
    // arguments of sync and bind go to words, which ParseCommandLine counts separately.
    if (command == "show" || command == "win-level" || command == "enter" || command == "upload" ||
        command == "check-orders" || command == "mail" || command == "take-mail" || command == "take-all-mail" ||
        WordCount(command) > 0) {
        return 0;
    }
    if (IsSocialCommand(command) || IsBattleCommand(command)) {
        return 0;
    }
    if (command == "add-item" || command == "minus-item") {
        return 2;
    }
    if (command == "add-life" || command == "set-life" || command == "set-level" || command == "complete-task" ||
        command == "purchase" || command == "buy") {
        // For purchase the 1 is the least count; ParseCommandLine lets more through. For the
        // others it is exact.
        return 1;
    }
    // The mark of an unknown command. ParseCommandLine compares with it as soon as it has read the
    // command word, so a command left out of this function is refused before Run sees it.
    return SIZE_MAX;
}

// The names must match exactly, in lower case. ParseCommandLine calls this to check bind's first
// word, and RunBindCommand calls it again and takes the value without a test, so both must go on
// using the same list.
std::optional<net::EAccount> ParseAccount(std::string_view name) {
    if (name == "google") {
        return net::EAccount::Google;
    }
    if (name == "facebook") {
        return net::EAccount::Facebook;
    }
    if (name == "apple") {
        return net::EAccount::Apple;
    }
    return std::nullopt;
}

// These are the same three spellings LevelTypeName returns. Run compares the typed kind with that
// function's text to see whether the level is the next one, so a spelling changed in one place and
// not in the other would make win-level refuse that kind.
bool IsLevelKind(std::string_view kind) {
    return kind == "main" || kind == "gold" || kind == "infinity";
}

// nullopt when the program ends here, with `exitCode` (--help, --version, a bad command line).
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine result;
    std::vector<std::string> arguments;
    platform::program::ProgramOptions options("playerctl", std::string(UsageText) + SocialUsageText + BattleUsageText);
    // The handler returns the error text, and an empty string when the value was taken. An unknown
    // name leaves the reason as it was and gives the message instead.
    options.Value("--reason", [&result](const std::string& value) {
        const auto reason = player::ParseItemReason(value);
        result.reason = reason.value_or(result.reason);
        return reason ? std::string() : "unknown item reason '" + value + "'";
    });
    options.Text("--order", result.orderId);
    options.Text("--assets", result.assetsDir);
    options.Value("--data-dir", [&result](const std::string& value) {
        result.dataDir = std::filesystem::path(value);
        return std::string();
    });
    options.Value("--settings", [&result](const std::string& value) {
        result.settingsFile = std::filesystem::path(value);
        return std::string();
    });
    options.Words(arguments);
    if (const std::optional<int> exit = options.Parse(argc, argv)) {
        exitCode = *exit;
        return std::nullopt;
    }
    // The option parser did not end the program, so a nullopt from here on means a bad command
    // line. The value stays 2 on success too, but main reads it only when no command line came
    // back.
    exitCode = 2;
    for (const std::string& arg : arguments) {
        if (result.command.empty()) {
            result.command = arg;
            // Checked at the first word, before the arguments are sorted, since the sorting below
            // depends on what the command takes. It also makes a mistyped command fail with its
            // own name and not with a complaint about an argument.
            if (ArgumentCount(result.command) == SIZE_MAX) {
                std::fprintf(stderr, "playerctl: unknown command '%s' (see --help)\n", arg.c_str());
                return std::nullopt;
            }
        } else if (result.command == "win-level" && result.levelKind.empty() && IsLevelKind(arg)) {
            // One kind is taken, once. Other words fall through to the number branch: "win-level
            // silver" ends with "'silver' is not a whole number", and so does a second kind after
            // the first.
            result.levelKind = arg;
        } else if (result.words.size() < WordCount(result.command)) {
            // Words are filled before numbers are tried, so in "sync 200001" the id stays text.
            // When the command has its words, a further argument has to be a number and is then
            // refused by the count check below.
            result.words.push_back(arg);
        } else if (const auto number = ParseInt(arg)) {
            result.numbers.push_back(*number);
        } else {
            std::fprintf(stderr, "playerctl: '%s' is not a whole number\n", arg.c_str());
            return std::nullopt;
        }
    }
    if (result.command.empty()) {
        std::fprintf(stderr, "playerctl: no command (see --help)\n");
        return std::nullopt;
    }
    if (result.command == "win-level" && result.levelKind.empty()) {
        std::fprintf(stderr, "playerctl: win-level takes main, gold or infinity\n");
        return std::nullopt;
    }
    // The loop never stores more than WordCount words, so a difference here means too few. The
    // check must stand before the bind check, which reads words[0].
    if (result.words.size() != WordCount(result.command)) {
        std::fprintf(stderr, "playerctl: %s takes %zu arguments\n", result.command.c_str(), WordCount(result.command));
        return std::nullopt;
    }
    if (result.command == "bind" && !ParseAccount(result.words[0])) {
        std::fprintf(stderr, "playerctl: bind takes google, facebook or apple, not '%s'\n", result.words[0].c_str());
        return std::nullopt;
    }
    // purchase may carry several pay ids: "purchase 1001 777" has two numbers and passes. Without
    // an id the flag is false, 0 differs from ArgumentCount's 1, and it is refused like the other
    // commands.
    const bool manyNumbers = result.command == "purchase" && !result.numbers.empty();
    if (!manyNumbers && result.numbers.size() != ArgumentCount(result.command)) {
        std::fprintf(stderr, "playerctl: %s takes %zu numbers\n", result.command.c_str(),
                     ArgumentCount(result.command));
        return std::nullopt;
    }
    return result;
}

// Kinds other than Gold and Infinity count as main. The text is printed as next_level_type and is
// also what win-level's argument is compared with.
std::string_view LevelTypeName(match3::ELevelType type) {
    switch (type) {
    case match3::ELevelType::Gold:
        return "gold";
    case match3::ELevelType::Infinity:
        return "infinity";
    default:
        return "main";
    }
}

// The controllers whose records a purchase changes (the gift packs' counts, ladder and cool-down; the level
// gift packs' payment history).
player::FeatureFactories PlayerFactories(shell::ConfigManager& configs, net::GameConnection& connection,
                                         platform::prefs::Preferences& prefs) {
    // The set is filled completely before it is handed to LocalPlayer's constructor in Run. The
    // commands later find their controllers through the player, as RunMailCommand does with
    // MailData::Of, so a feature without its factory here has none to be found.
    player::FeatureFactories factories;
    shop::giftpack::AddGiftPackFactories(factories, configs);
    ui::level::Match3GiftPackCtr::Install(factories, configs);
    // The mail server is given a way to ask for the network, not the network itself, so it is
    // looked up at the time of use. The lambda holds the connection by reference; Run declares the
    // connection before the player, so the connection is destroyed after it.
    social::mail::MailComposition::AddFactories(factories, std::make_shared<social::mail::NetworkMailServer>(
                                                               [&connection] { return &connection.GetNetwork(); }));
    AddEventFactories(factories, configs, connection);
    AddSocialFactories(factories, configs, connection, prefs);
    AddBattleFactories(factories, configs, connection);
    return factories;
}

// The development road to a confirmed purchase: the products by pay id (an unknown id is refused).
bool Purchase(shell::ConfigManager& configs, PlayerData& player, const std::vector<int32_t>& payIds,
              std::string_view orderId) {
    const auto* pays = configs.Get<::Orvel::Match3::Config::PBKxPays>();
    // The rows point into the config table and are not copies. They are gathered in the order of
    // the ids on the command line.
    std::vector<const ::Orvel::Match3::Config::PBKxPay*> rows;
    for (const int32_t id : payIds) {
        // A missing table is treated like a missing product. The ids are looked up before anything
        // is granted, so with "purchase 1001 5", where 5 is unknown, product 1001 is not granted
        // either.
        const ::Orvel::Match3::Config::PBKxPay* row = pays ? schema::config::FindPay(*pays, id) : nullptr;
        if (row == nullptr) {
            log::Error("playerctl: no store product {}", id);
            return false;
        }
        rows.push_back(row);
    }
    // The products are completed in one call under one order id, as a Google purchase. That is why
    // a second run with the same --order can end as a command that changed nothing.
    player::Grants(player).PurchaseCompleted(player::ESDKType::Google, rows, orderId);
    return true;
}

bool CompleteTask(shell::ConfigManager& configs, PlayerData& player, int32_t taskId) {
    const auto* tasks = configs.Get<::Orvel::Match3::Config::PBKxTasks>();
    // A missing table and an unknown id both give null and end in the same message. Run turns the
    // false into exit code 2, and the state is not printed in that case.
    const ::Orvel::Match3::Config::PBKxTask* task =
        tasks ? schema::config::TaskTable(*tasks).GetTaskData(taskId) : nullptr;
    if (task == nullptr) {
        log::Error("playerctl: no story task {}", taskId);
        return false;
    }
    player::Grants(player).CompleteTask(*task);
    return true;
}

// Besides being printed, this is how Run tells whether a local command did anything: it compares
// the text from before with the text from after. A change in a part of the record that has no
// field here would count as no change, so a new local command may need a new field. The record is
// read without a null test, so the player must be loaded first.
nlohmann::ordered_json StateJson(PlayerData& player) {
    const auto& record = *player.Data();
    nlohmann::ordered_json state;
    state["user_id"] = record.user_id();
    state["user_name"] = player.UserName();
    state["level"] = player.Level();
    state["next_level_type"] = LevelTypeName(player.GetLevelType());
    state["gold_level"] = player.GoldLevel();
    state["infinity_level"] = player.InfinityLevel();
    state["rate_score"] = player.RateScore();
    state["last_task_id"] = record.last_task_id();
    state["diamonds"] = player.Diamond();
    state["stars"] = player.Star();
    state["make_up_money"] = player.MakeUpMoney();
    state["lives"] = player.Life();
    state["max_recovery_lives"] = player.MaxRecoveryLife();
    state["next_life_in_seconds"] = static_cast<int64_t>(player.GetLeftRecoverTime().TotalSeconds());
    // True while the player holds a time-limited entry for the life item; the count in "lives"
    // does not show it.
    state["unlimited_lives"] = player.HaveCurItemLimit(static_cast<int32_t>(player::EItemId::Life)) != nullptr;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    // JSON object keys are text, so the item id is written as a string: 50 of item 11 appear as
    // "11": 50.
    for (const auto& [id, count] : player.ClonePlayerProperty()) {
        items[std::to_string(id)] = count;
    }
    state["items"] = std::move(items);
    state["google_orders"] =
        nlohmann::ordered_json(std::vector<std::string>(record.google_orders().begin(), record.google_orders().end()));
    state["total_payments"] = record.total_payment_prices();
    state["level_pack_payments"] = record.match3giftpackdata().lastpayrecord_size();
    // The count of journalled takes still in the record. One that a stopped run left behind shows
    // here as a number above 0.
    state["pending_takes"] = record.pending_takes_size();
    return state;
}

// Chooses the road in Run. A server command prints the cloud fields and ends with 0 or 4; a local
// one goes through WhyNothingChanges and the comparison of states and can end with 2 or 3. A
// command that ArgumentCount knows but that is missing both here and in Run's chain would run
// nothing and be reported as having changed nothing.
bool IsServerCommand(std::string_view command) {
    if (IsEventCommand(command)) {
        return true;
    }
    return command == "enter" || command == "upload" || command == "sync" || command == "bind" || command == "buy" ||
           command == "check-orders" || command == "mail" || command == "take-mail" || command == "take-all-mail" ||
           IsSocialCommand(command) || IsBattleCommand(command);
}

// The cloud-save side of the local save: the stamp, the dirty mark and the bound accounts.
nlohmann::ordered_json CloudJson(const shell::LocalData& local) {
    nlohmann::ordered_json cloud;
    const auto* stamp = local.GetVersionData();
    // A save without a stamp is shown as version 0 with an empty device, so the keys are there in
    // either case.
    cloud["version"] = stamp != nullptr ? stamp->version() : 0;
    cloud["device"] = stamp != nullptr ? stamp->device() : std::string();
    cloud["dirty"] = local.IsPlayerDataDirty();
    nlohmann::ordered_json accounts = nlohmann::ordered_json::array();
    // Without a record the accounts are printed as an empty array and not left out.
    if (local.Record() != nullptr) {
        for (const auto& account : local.Record()->account_data()) {
            accounts.push_back({{"type", account.type()}, {"account", account.account()}});
        }
    }
    cloud["accounts"] = std::move(accounts);
    return cloud;
}

// Runs frames until the task has ended, for 90 s at most (the transport's own time-out is 5 s a request, the
// store's 60 s of frames).
template <class T> bool Await(platform::Engine& engine, const platform::Task<T>& task) {
    // The steady clock keeps the limit at 90 s when the system time is changed meanwhile. A true
    // result says that the task has ended, not that it went well: callers whose task can fail ask
    // IsFaulted afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!task.IsCompleted()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // The frames do the work being waited for: Run hooks the HTTP client's pump into them, and
        // task continuations resume in them. A plain sleep here would wait for a reply that never
        // gets read. On a time-out the task is not cancelled.
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs frames until `done` holds, for 90 s at most.
bool AwaitUntil(platform::Engine& engine, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The condition is asked before the first frame, so one that holds already costs no frame. It
    // is also asked before the clock, so what comes true in the last frame before the limit still
    // counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool AwaitFlag(platform::Engine& engine, const bool& flag) {
    // The flag is read anew through the reference after each frame, so a callback that sets it
    // during a frame ends the wait. It must therefore be the caller's own variable and not a copy.
    return AwaitUntil(engine, [&flag] { return flag; });
}

// A session with the server, entering the game first when there is none; false when it did not answer in time.
bool EnsureSession(platform::Engine& engine, net::Network& network) {
    // With a session open nothing is sent. Otherwise true means that the request has ended, not
    // that the server let the player in; enter, whose purpose is the session, asks IsOffline
    // itself.
    return !network.IsOffline() || Await(engine, network.GetEntergameRequest({}, {}, false));
}

// An exception_ptr can be read only by throwing it again. It must not be null, which is why the
// callers ask IsFaulted first. Something thrown that is not a std::exception has no text and gets
// the fixed one.
std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// One line on stderr; false, for a command's failure.
bool Report(std::string_view what) {
    // The length is passed along because a string_view need not end with a zero byte. The message
    // goes to stderr so that stdout holds nothing but the JSON, and the false lets a caller write
    // "return Report(...)" in one step.
    std::fprintf(stderr, "playerctl: %.*s\n", static_cast<int>(what.size()), what.data());
    return false;
}

// The store's "buy" (which runs the missed-order check first) and "check-orders".
bool RunStoreCommand(const CommandLine& commandLine, platform::Engine& engine, net::Network& network,
                     sdk_startup::AnalyticsServices& analytics, shell::ConfigManager& configs,
                     nlohmann::ordered_json& extra) {
    auto* pays = configs.Get<::Orvel::Match3::Config::PBKxPays>();
    // The product is looked up for buy alone: check-orders has no numbers, so numbers[0] must not
    // be read for it.
    const ::Orvel::Match3::Config::PBKxPay* row = pays != nullptr && commandLine.command == "buy"
                                                      ? schema::config::FindPay(*pays, commandLine.numbers[0])
                                                      : nullptr;
    // An unknown product is refused before the store is installed and before the server is asked
    // for a session.
    if (commandLine.command == "buy" && row == nullptr) {
        return Report("no store product " + std::to_string(commandLine.numbers[0]));
    }
    analytics.InstallStore([pays] { return pays; }, [&network] { return &network; }, nullptr, shop::StoreFactories());
    // The check needs a session, as the game's does on its main screen.
    if (!EnsureSession(engine, network)) {
        return Report("the server did not answer in time");
    }
    sdk::GoogleSDK* google = sdk_startup::StoreServices::Google();
    if (google == nullptr) {
        return Report("no Google store wrapper");
    }
    const platform::Task<int> checking = google->CheckMissedOrders();
    if (!Await(engine, checking)) {
        return Report("the missed-order check did not end in time");
    }
    // Written before the purchase starts, so the orders granted by the check are printed even when
    // the purchase then fails: Run adds extra to the state in both cases.
    extra["orders_granted"] = checking.Result();
    if (commandLine.command == "check-orders") {
        return true;
    }
    // Only buy comes this far, and its row was found above, so row is not null here.
    const platform::Task<sdk::SDK::PurchaseResult> buying =
        sdk::SDK::Purchase(row->id(), row->price(), row->product_id(), sdk::EPaymentSource::None);
    if (!Await(engine, buying)) {
        return Report("the purchase did not end in time");
    }
    const sdk::SDK::PurchaseResult result = buying.Result();
    extra["purchase"] = {{"success", result.success}, {"fail_key", result.failKey}};
    return result.success ? true : Report("the purchase failed: " + result.failKey);
}

// "mail", "take-mail" and "take-all-mail": the mailbox after the take, if any.
bool RunMailCommand(const CommandLine& commandLine, platform::Engine& engine, net::Network& network,
                    player::LocalPlayer& local, nlohmann::ordered_json& extra) {
    if (!EnsureSession(engine, network)) {
        return Report("the server did not answer in time");
    }
    social::mail::MailData* mail = social::mail::MailData::Of(local.Player());
    if (mail == nullptr) {
        return Report("no mailbox");
    }
    // One full round: ask for the list, then run frames until its callback has set the flag. It is
    // used for the first list, after a take that was sent again and after this run's own take, so
    // the printed mails are the state after the take.
    const auto fetch = [&] {
        bool fetched = false;
        mail->RequestMails(true, {}, [&fetched] { fetched = true; });
        return AwaitFlag(engine, fetched);
    };
    if (!fetch()) {
        return Report("the mailbox did not answer in time");
    }
    // A take the list sent again (one a stop left out) is waited for, and the list asked again.
    const auto mailInFlight = [&] {
        // Other features' takes can be in flight as well; the filter on the road keeps the wait to
        // mail.
        const auto& flying = local.Player().TakesInFlight();
        return std::any_of(flying.begin(), flying.end(), [](const player::TakeInFlight& take) {
            return take.road == static_cast<int32_t>(player::TakeRoad::Mail);
        });
    };
    if (mailInFlight()) {
        // The order matters: the list is asked for again only after the last mail take has ended,
        // so that it can show that take's result. Without this a mail whose rewards are just being
        // granted could be picked once more below.
        if (!AwaitUntil(engine, [&] { return !mailInFlight(); }) || !fetch()) {
            return Report("the take sent again did not end in time");
        }
    }
    if (commandLine.command == "take-all-mail") {
        bool taken = false;
        nlohmann::ordered_json ids = nlohmann::ordered_json::array();
        mail->TakeAllMailRewards([&](std::vector<social::mail::MailReward>, std::vector<int64_t> granted) {
            // For take-all-mail "taken" is the array of the granted mails' ids; for take-mail it
            // is true or false.
            ids = granted;
            taken = true;
        });
        if (!AwaitFlag(engine, taken) || !fetch()) {
            return Report("the take-all did not end in time");
        }
        extra["taken"] = std::move(ids);
    }
    if (commandLine.command == "take-mail") {
        const auto& held = mail->AllMailsCache();
        const auto first = std::find_if(held.begin(), held.end(), [&](const pb::Mail& one) {
            // A mail counts as untaken when it is not used and carries rewards. A mail with text
            // alone is passed over, so it cannot be the one taken.
            return !mail->IsUsed(one) && one.rewards_size() > 0;
        });
        if (first == held.end()) {
            return Report("no untaken mail");
        }
        // Two flags, because the end of the take and its outcome are different things. Waiting for
        // "taken" alone would run into the time-out when the take is turned down; "over" ends the
        // wait either way, and "taken" is then printed.
        bool over = false;
        bool taken = false;
        // The mail is a reference into the cache that the next fetch asks for anew, so it is used
        // here and not after that fetch.
        mail->TakeMailRewards(*first, [&](bool ok) {
            taken = ok;
            over = true;
        });
        if (!AwaitFlag(engine, over) || !fetch()) {
            return Report("the take did not end in time");
        }
        extra["taken"] = taken;
    }
    nlohmann::ordered_json mails = nlohmann::ordered_json::array();
    for (const pb::Mail& held : mail->AllMailsCache()) {
        nlohmann::ordered_json rewards = nlohmann::ordered_json::object();
        for (const pb::Reward& reward : held.rewards()) {
            rewards[std::to_string(reward.id())] = reward.num();
        }
        mails.push_back({{"id", held.mailid()}, {"used", mail->IsUsed(held)}, {"rewards", std::move(rewards)}});
    }
    extra["mails"] = std::move(mails);
    return true;
}

// "bind": an account bound to the save's user id.
bool RunBindCommand(const CommandLine& commandLine, platform::Engine& engine, net::Network& network,
                    player::LocalPlayer& local) {
    // Empty both when there is no player data and when the record has no id yet. The account is
    // bound to this id, so without one nothing is sent.
    const std::string userId = local.Local().GetPlayerData() ? local.Local().GetPlayerData()->user_id() : "";
    if (userId.empty()) {
        return Report("the save has no user id yet: run upload first");
    }
    // Set by the callback when the server's reply comes. It keeps a refusal, which is a reply with
    // a code other than 0, apart from a failed request, which ends the task with an exception.
    std::optional<Orvel::PBResp> reply;
    // ParseAccount has a value here because ParseCommandLine refused other names, and both words
    // exist because it counted them.
    const platform::Task<void> binding =
        network.BindAccount(*ParseAccount(commandLine.words[0]), commandLine.words[1], userId,
                            [&reply](net::EAccount, const std::string&, const Orvel::PBResp& resp) { reply = resp; });
    if (!Await(engine, binding) || binding.IsFaulted()) {
        return Report("bind failed: " + (binding.IsFaulted() ? FailureText(binding.Exception()) : "no reply"));
    }
    if (reply && reply->code() != 0) {
        return Report("the server refused the binding: " + std::to_string(reply->code()) + " " + reply->msg());
    }
    return true;
}

// One server command over the loaded local player; false (after a line on stderr) when the server could
// not be reached or refused.
bool RunServerCommand(const CommandLine& commandLine, platform::Engine& engine, net::GameConnection& connection,
                      player::LocalPlayer& local, sdk_startup::AnalyticsServices& analytics,
                      shell::ConfigManager& configs, nlohmann::ordered_json& extra) {
    // Done first, since the branches below work on the player through this connection.
    connection.Attach(local);
    net::Network& network = connection.GetNetwork();
    if (!connection.HasServer()) {
        return Report("no game server: set \"game_host\" in the settings (see the README)");
    }
    if (commandLine.command == "enter") {
        const platform::Task<void> entering = connection.EnterGame(local);
        if (!Await(engine, entering)) {
            return Report("the server did not answer in time");
        }
        // Set before the result is judged, so a failed enter prints "session": false beside its
        // message. The task's end does not say whether the player was let in; IsOffline does.
        extra["session"] = !network.IsOffline();
        return network.IsOffline() ? Report("no session: the server did not let the player in") : true;
    }
    if (commandLine.command == "buy" || commandLine.command == "check-orders") {
        return RunStoreCommand(commandLine, engine, network, analytics, configs, extra);
    }
    if (commandLine.command == "mail" || commandLine.command == "take-mail" || commandLine.command == "take-all-mail") {
        return RunMailCommand(commandLine, engine, network, local, extra);
    }
    const auto ensureSession = [&engine, &network] { return EnsureSession(engine, network); };
    if (IsEventCommand(commandLine.command)) {
        // The context holds references to objects of this call and of Run, and its callbacks
        // capture the engine and the network by reference. It is good for the length of the call
        // and must not be kept by the command.
        return RunEventCommand(
            commandLine.command,
            {.player = local.Player(),
             .configs = configs,
             .ensureSession = ensureSession,
             .awaitFlag = [&engine](const bool& flag) { return AwaitFlag(engine, flag); },
             .awaitUntil = [&engine](const std::function<bool()>& done) { return AwaitUntil(engine, done); },
             .network = [&network] { return &network; },
             .report = Report},
            extra);
    }
    if (IsBattleCommand(commandLine.command)) {
        return RunBattleCommand(
            commandLine.command,
            {.player = local.Player(),
             .configs = configs,
             .connection = connection,
             .ensureSession = ensureSession,
             .awaitUntil = [&engine](const std::function<bool()>& done) { return AwaitUntil(engine, done); },
             .report = Report},
            extra);
    }
    if (IsSocialCommand(commandLine.command)) {
        // Social commands get the connection and the whole local player, but no ensureSession or
        // report callback, unlike the event and battle commands.
        return RunSocialCommand(
            commandLine.command,
            {.connection = connection,
             .local = local,
             .configs = configs,
             .await = [&engine](const bool& flag) { return AwaitFlag(engine, flag); },
             .awaitUntil = [&engine](const std::function<bool()>& done) { return AwaitUntil(engine, done); }},
            extra);
    }
    if (commandLine.command == "bind") {
        return RunBindCommand(commandLine, engine, network, local);
    }
    // Only upload and sync reach this point; the other server commands have returned above. sync
    // passes the user id typed and upload passes none, and that is the whole difference between
    // the two here.
    const platform::Task<void> run = connection.RefreshSave(
        local, commandLine.command == "sync" ? std::optional<std::string>(commandLine.words.at(0)) : std::nullopt);
    if (!Await(engine, run)) {
        return Report("the server did not answer in time");
    }
    // A refused or broken request ends the task too, so the wait succeeds and the failure has to
    // be asked for separately. Its text goes into the message.
    if (run.IsFaulted()) {
        return Report(commandLine.command + " failed: " + FailureText(run.Exception()));
    }
    return true;
}

// A copy of a data folder that `show` loads instead of the folder itself: loading writes (the save and the
// preferences after the load's second stage, the analytics records, a new record in place of an unreadable
// save), and a command that only shows changes nothing on disk. The downloaded content is read in place,
// the analytics records are not copied; the copy is removed at the end.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        // mkdtemp replaces the six X in place with a unique name and creates the folder, so the
        // pattern has to be a writable string that holds the result afterwards. Two runs of show
        // at the same time thus get different folders.
        std::string pattern = (std::filesystem::temp_directory_path() / "playerctl-show-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~ScratchDataFolder() {
        // A destructor must not throw, so removal uses the form with an error code and a failure
        // is ignored. Links in the copy are removed as links; what they point to stays.
        std::error_code ec;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ec);
        }
    }
    // One object owns the folder: with a copy, the first of the two to be destroyed would remove
    // the folder under the other.
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    // Copies the folder's files (a folder that does not exist gives an empty copy); false when it cannot.
    bool CopyFrom(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        // The constructor cannot report that no folder was made, so that failure surfaces here.
        if (m_path.empty()) {
            return false;
        }
        std::error_code ec;
        // For a folder that does not exist the iterator sets the error code at once, the loop body
        // does not run, and the result is an empty copy and true. show then prints the state of a
        // new player.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Only the top level is filtered. The content folder is read from the original, and
            // the services folder holds the records of earlier runs, which show does not need.
            if (name == kContentFolder || name == "services") {
                continue;
            }
            // Subfolders are copied with their contents. A symbolic link is copied as a link, so a
            // relative one that leads out of the data folder does not lead to the same place from
            // the copy.
            fs::copy(it->path(), m_path / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
            if (ec) {
                log::Error("playerctl: cannot copy {} to look at it: {}", it->path().string(), ec.message());
                return false;
            }
        }
        return true;
    }
    const std::filesystem::path& Path() const { return m_path; }

    // Public because Run uses the same name to find the content folder inside the real data
    // folder.
    static constexpr std::string_view kContentFolder = "content";

private:
    // Empty when no folder could be made; CopyFrom and the destructor both test for that.
    std::filesystem::path m_path;
};

// Why a command that changes items or lives would change nothing, checked before it runs: an item the table
// does not know, a count below 1, more than is held, lives outside what can be set. Nothing when it can run.
std::optional<std::string> WhyNothingChanges(const CommandLine& commandLine, shell::ConfigManager& configs,
                                             PlayerData& player) {
    const std::string& command = commandLine.command;
    const std::vector<int32_t>& n = commandLine.numbers;
    if (command == "add-item" || command == "minus-item") {
        // The item comes first, so an unknown id is named as the reason even when the count is
        // wrong too.
        if (configs.GetItem(n[0]) == nullptr) {
            return fmt::format("item {} is not in the item table", n[0]);
        }
        if (n[1] < 1) {
            return fmt::format("the count {} is below 1", n[1]);
        }
        // Spending exactly what is held is allowed: with 5 held, "minus-item 102 5" passes and
        // "minus-item 102 6" is stopped.
        if (command == "minus-item" && player.GetItem(n[0]) < n[1]) {
            return fmt::format("{} of item {} are held, fewer than {}", player.GetItem(n[0]), n[0], n[1]);
        }
    }
    // There is a lower bound only, as added lives may go beyond the refill cap.
    if (command == "add-life" && n[0] < 1) {
        return fmt::format("the count {} is below 1", n[0]);
    }
    // With a cap of 5, the values 1 to 5 pass and 0 and 6 are stopped.
    if (command == "set-life" && (n[0] < 1 || n[0] > player.MaxRecoveryLife())) {
        return fmt::format("lives are set within 1 .. {} (the refill cap)", player.MaxRecoveryLife());
    }
    if (command == "set-life" && n[0] == player.Life()) {
        return fmt::format("the lives are {} already", n[0]);
    }
    // The other local commands are not judged here. win-level has its own check in Run,
    // complete-task and purchase refuse unknown ids, and whatever still has no effect is found by
    // comparing the states.
    return std::nullopt;
}

int Run(const CommandLine& commandLine) {
    // Settings and environment are read as the game reads them.
    const bool readOnly = commandLine.command == "show";
    platform::device::DeviceOptions deviceOptions;
    deviceOptions.dataDir = commandLine.dataDir;
    deviceOptions.settingsPath = commandLine.settingsFile;
    std::filesystem::path contentFolder;
    std::filesystem::path folder; // the data folder shown
    // Declared before the device, the preferences and the player, so it is destroyed after them:
    // the copy is removed when nothing that writes to it is left.
    std::optional<ScratchDataFolder> scratch;
    if (readOnly) {
        // For show the data folder and the settings are resolved from the real folder, as another
        // command would do it. This has to happen before dataDir is pointed at the copy below, or
        // the settings would be looked for relative to a temporary folder.
        folder = platform::device::ResolveDataFolder(commandLine.dataDir, deviceOptions.env);
        const platform::device::SettingsSource settings =
            platform::device::ResolveSettingsPath(commandLine.settingsFile, deviceOptions.env, folder);
        deviceOptions.settings = platform::device::Settings::Load(settings.path, settings.required);
        scratch.emplace();
        if (!scratch->CopyFrom(folder)) {
            log::Error("playerctl: cannot make a copy of {} to show it", folder.string());
            return 1;
        }
        deviceOptions.dataDir = scratch->Path();
        // The content folder was left out of the copy, so the catalog reads it from the real
        // folder; it is opened read-only further down.
        contentFolder = folder / ScratchDataFolder::kContentFolder;
    }
    platform::device::Device device(std::move(deviceOptions));
    if (!device.Problem().empty()) {
        return 1; // logged: the data folder or the settings file
    }
    if (!readOnly) {
        contentFolder = device.DataFolder() / ScratchDataFolder::kContentFolder;
    }
    // Based on the device's folder, which for show is the copy, so saving the preferences does not
    // touch the original.
    platform::prefs::Preferences preferences(device.DataFolder() / platform::prefs::kPreferencesFileName);
    platform::RealClock clock;
    // No command works on a save it could not read: the game would set the file aside, and here nothing on
    // disk changes (show looks at a copy and says the same).
    if (const std::optional<std::string> reason =
            shell::LocalData({.device = device, .prefs = preferences, .clock = clock}).CheckSaveFile()) {
        // For show the message names the file in the real folder, not the temporary copy the user
        // has never seen. The check stands before the player is loaded, as loading is what would
        // set the file aside.
        log::Error("playerctl: the save {} cannot be read: {}; {} changed nothing (the game would keep it aside and "
                   "load the last good save, or start a new record)",
                   ((readOnly ? folder : device.DataFolder()) / shell::LocalData::FileName).string(), *reason,
                   commandLine.command);
        return 1;
    }

    platform::assets::AssetCatalog catalog(
        {.assetFolder = commandLine.assetsDir, .cacheFolder = contentFolder, .readOnly = readOnly});
    if (!catalog.Initialize()) {
        log::Error("playerctl: no asset catalog in {}", commandLine.assetsDir);
        return 1;
    }
    shell::ConfigManager configs(catalog);
    // The server commands' frames: the HTTP client is pumped and task continuations resume.
    platform::Engine engine({.mode = platform::EngineOptions::Mode::FixedStep});
    platform::http::CurlHttpClient http;
    // Without this hook requests would be started but their replies never handled: the client
    // moves on only when a frame runs, which is what Await and AwaitUntil see to.
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&http] { http.Pump(); });
    net::GameConnection connection({.client = http, .device = device, .configs = configs, .prefs = preferences});
    // What the game would report goes to <data>/services/*.jsonl, as the game's own runs write it.
    player::LocalPlayer* loaded = nullptr;
    // The analytics want the player, and the player's constructor wants the analytics' services.
    // The lambdas break the circle: they look at "loaded" when called and give null until the
    // player exists.
    sdk_startup::AnalyticsServices analytics({.device = device,
                                              .catalog = &catalog,
                                              .player = [&] { return loaded ? &loaded->Player() : nullptr; },
                                              .local = [&] { return loaded ? &loaded->Local() : nullptr; }});
    player::LocalPlayer local({.device = device,
                               .prefs = preferences,
                               .clock = clock,
                               .configs = configs,
                               .services = connection.Services(analytics.PlayerServices()),
                               .factories = PlayerFactories(configs, connection, preferences)});
    // Set before Load, so that what is reported while loading can already reach the player.
    loaded = &local;
    // Installed before Load and before the command, so that no grant of this run comes ahead of
    // the hooks.
    shop::giftpack::InstallGiftPackGrantHooks(local.Player());
    local.Load();
    analytics.OnInitialized();
    PlayerData& player = local.Player();

    // Taken after loading, so what loading itself changes is not counted as the command's doing.
    const std::string before = StateJson(player).dump();
    const std::vector<int32_t>& n = commandLine.numbers;
    if (IsServerCommand(commandLine.command)) {
        nlohmann::ordered_json extra;
        const bool done = RunServerCommand(commandLine, engine, connection, local, analytics, configs, extra);
        // Built anew after the command, since sync may have replaced the whole record.
        nlohmann::ordered_json state = StateJson(local.Player());
        state["cloud"] = CloudJson(local.Local());
        for (auto& [key, value] : extra.items()) {
            // A key that the state already has would be overwritten in its place, so the commands
            // need names of their own for what they add.
            state[key] = value;
        }
        // Printed on failure as well, so a caller can see how far the command came; the exit code
        // and the line on stderr tell the outcome.
        std::fputs((state.dump(2) + "\n").c_str(), stdout);
        return done ? 0 : 4;
    }
    if (const std::optional<std::string> why = WhyNothingChanges(commandLine, configs, player)) {
        std::fputs((StateJson(player).dump(2) + "\n").c_str(), stdout);
        std::fprintf(stderr, "playerctl: %s changed nothing: %s\n", commandLine.command.c_str(), why->c_str());
        return 3;
    }
    if (commandLine.command == "add-item") {
        player::Grants(player).AddItem(n[0], n[1], commandLine.reason);
    } else if (commandLine.command == "minus-item") {
        player::Grants(player).MinusItem(n[0], n[1], commandLine.reason);
    } else if (commandLine.command == "add-life") {
        player::Grants(player).AddLife(n[0], commandLine.reason);
    } else if (commandLine.command == "set-life") {
        // The lives and the level are set on the player directly, not through Grants, so --reason
        // has no effect on them.
        player.SetLife(n[0]);
    } else if (commandLine.command == "set-level") {
        player.SetLevel(n[0]);
    } else if (commandLine.command == "win-level") {
        // Only the level the game offers next can be won.
        if (const std::string_view next = LevelTypeName(player.GetLevelType()); next != commandLine.levelKind) {
            std::fputs((StateJson(player).dump(2) + "\n").c_str(), stdout);
            std::fprintf(stderr, "playerctl: the next level is a %.*s level; win-level changed nothing\n",
                         static_cast<int>(next.size()), next.data());
            return 3;
        }
        if (commandLine.levelKind == "main") {
            player.AddLevel(0);
        } else if (commandLine.levelKind == "gold") {
            player.AddGoldLevel();
        } else {
            player.AddInfinityLevel();
        }
    } else if (commandLine.command == "complete-task") {
        if (!CompleteTask(configs, player, n[0])) {
            // An id the tables do not know is treated as a bad command line: code 2, and no state
            // on stdout.
            return 2;
        }
    } else if (commandLine.command == "purchase") {
        if (!Purchase(configs, player, n, commandLine.orderId)) {
            return 2;
        }
    }
    // The game tick's user-property send, once per run.
    sdk::SDK::UserInfoDirty = false;
    sdk::SDK::SendUserInfo();
    const nlohmann::ordered_json after = StateJson(player);
    std::fputs((after.dump(2) + "\n").c_str(), stdout);
    // Catches commands that ran but had no effect, such as a purchase under an order id already
    // granted: both texts are equal and the code is 3. show is left out, as it is meant to change
    // nothing.
    if (commandLine.command != "show" && after.dump() == before) {
        std::fprintf(stderr, "playerctl: %s changed nothing: the player state after it is the state before\n",
                     commandLine.command.c_str());
        return 3;
    }
    return 0;
}

} // namespace
} // namespace orvel::tools::playerctl

int main(int argc, char** argv) {
    using namespace orvel::tools::playerctl;
    int exitCode = 0;
    const std::optional<CommandLine> commandLine = ParseCommandLine(argc, argv, exitCode);
    // No command line is not always an error: after --help or --version the code is the one the
    // option parser gave.
    if (!commandLine) {
        return exitCode;
    }
    try {
        return Run(*commandLine);
    } catch (const std::exception& e) {
        // Failures that the commands do not handle themselves end here with code 1, the same as a
        // failed start-up.
        orvel::platform::log::Error("playerctl failed: {}", e.what());
        return 1;
    }
}
