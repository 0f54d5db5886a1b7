/*
 * Stands in for what PlayerData talks to: server, screens, game hooks, rate rule and ticked
 * controllers. The recording fakes hold a reference to one shared journal, so their lines
 * interleave in call order and a test can check a sequence that crosses several of them.
 * FakeServer never answers by itself; it stores the callbacks in ServerSeamRecords until a test
 * calls them. Public fields such as inMatch3 or throwOnUpload set how a fake behaves. FakeRateRule
 * writes nothing and just supplies predictable scores.
 */
#pragma once
// Recording fakes of the seams that the tick, the level bookkeeping, the purchases and the server views
// use. Each writes what it is asked into the fixture's journal (in the order it happened) and keeps the
// fields of every request, so the server's own implementation can run the same checks.

#include "player/PlayerData.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvel::player::test {

// What a server behind the player state's server seam keeps of the requests it was given: their fields,
// and the callbacks through which a test answers each one.
struct ServerSeamRecords {
    // Holds copies, so a test can read the fields after the call that passed them has returned. Of
    // the customized suits just the number is kept.
    struct UserDataUpload {
        int32_t level = 0;
        int32_t infinityLevel = 0;
        int32_t lastTaskId = 0;
        int32_t mainLevelCount = 0;
        std::map<std::string, int32_t> makeUps;
        size_t customizeSuits = 0;
    };
    struct RankUpload {
        int32_t score = 0;
        uint32_t rankId = 0;
        std::string otherData;
        uint32_t secondRankId = 0;
        // Called with nullopt to play a reply that carries no code, which is a different case from
        // code 0.
        std::function<void(std::optional<int32_t>)> onReply;
        std::function<void(std::string_view)> onError;
    };

    bool throwOnUpload = false;
    // Replies and errors are added in pairs, so the same index in both lists belongs to the same
    // request. The result lists below work the same way.
    std::vector<std::function<void(const ::pb::GetAllActivitysReply&)>> activityReplies;
    std::vector<std::function<void(std::string_view)>> activityErrors;
    std::vector<std::function<void(const ::pb::GetUserCaculateResultReply&)>> resultReplies;
    std::vector<std::function<void(std::string_view)>> resultErrors;
    std::vector<UserDataUpload> userData;
    std::vector<std::function<void(int32_t)>> userDataReplies;
    std::vector<RankUpload> rankUploads;
};

class FakeServer final : public IPlayerServer, public ServerSeamRecords {
public:
    explicit FakeServer(std::vector<std::string>& journal) : m_journal(journal) {}

    void UploadPlayerData() override {
        // Written before the throw, so an upload that fails to start still leaves its line.
        m_journal.push_back("upload");
        if (throwOnUpload) {
            throw std::runtime_error("no session");
        }
    }
    void GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                         std::function<void(std::string_view)> onError) override {
        m_journal.push_back("pull activities");
        activityReplies.push_back(std::move(onReply));
        activityErrors.push_back(std::move(onError));
    }
    void GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                               std::function<void(std::string_view)> onError) override {
        m_journal.push_back("pull results");
        resultReplies.push_back(std::move(onReply));
        resultErrors.push_back(std::move(onError));
    }
    void UpdateUserData(const schema::protocol::UserDataArgs& args, std::function<void(int32_t)> onReply) override {
        // Filled by position, so the order must match the fields of UserDataUpload. The first four
        // are all int32_t, and swapping two of them would still compile.
        UserDataUpload upload{args.level, args.infinityLevel,        args.lastTaskId, args.mainLevelCount,
                              {},         args.customizeSuits.size()};
        // A null map is recorded as an empty one, so a test cannot tell the two apart.
        if (args.makeUps != nullptr) {
            upload.makeUps = {args.makeUps->begin(), args.makeUps->end()};
        }
        userData.push_back(std::move(upload));
        m_journal.push_back("update user data");
        userDataReplies.push_back(std::move(onReply));
    }
    // The callback is dropped and no fields are kept, so a test sees the journal line but cannot
    // answer this request.
    void UploadPraiseData(std::string_view targetId, int32_t count, std::function<void(int32_t)>) override {
        m_journal.push_back(fmt::format("praise {} {}", targetId, count));
    }
    void UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData, uint32_t secondRankId,
                           std::function<void(std::optional<int32_t>)> onReply,
                           std::function<void(std::string_view)> onError) override {
        m_journal.push_back(fmt::format("rank {} {}", rankId, score));
        // Filled by position like the user data. The text is copied into a string because the view
        // may not outlive the call.
        rankUploads.push_back(
            {score, rankId, std::string(otherData), secondRankId, std::move(onReply), std::move(onError)});
    }

private:
    std::vector<std::string>& m_journal;
};

class FakeScreens final : public IPlayerScreens {
public:
    explicit FakeScreens(std::vector<std::string>& journal) : m_journal(journal) {}
    bool InMatch3() const override { return inMatch3; }
    void PushCommonPrompt(std::string_view title, std::string_view content) override {
        m_journal.push_back(fmt::format("prompt {} {}", title, content));
    }
    void CloseAll() override { m_journal.push_back("close all"); }
    void UnlockMatch3Backgrounds(int32_t level) override { m_journal.push_back(fmt::format("backgrounds {}", level)); }
    match3::ELevelMode CurrentLevelMode() const override { return levelMode; }

    // Set by a test to play an open level screen, during which the tick holds uploads back.
    bool inMatch3 = false;
    match3::ELevelMode levelMode = match3::ELevelMode::Normal;

private:
    std::vector<std::string>& m_journal;
};

class FakeHooks final : public IPlayerGameHooks {
public:
    explicit FakeHooks(std::vector<std::string>& journal) : m_journal(journal) {}
    void TickAdRewards() override { m_journal.push_back("ad rewards"); }
    // Reading the flag also clears it, so setting it once leads to one "user info" step and not
    // one in every tick.
    bool TakeUserInfoDirty() override { return std::exchange(userInfoDirty, false); }
    void SendUserInfo() override { m_journal.push_back("user info"); }
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override {
        // Just the number of activities is written, so a test tells replies apart by their size.
        m_journal.push_back(fmt::format("activities {}", reply.activitys_size()));
    }
    void OnReqPveActivityRankData(uint32_t rankId) override { m_journal.push_back(fmt::format("pve rank {}", rankId)); }
    void GetNewPveRank() override { m_journal.push_back("new pve rank"); }
    void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t type) override {
        m_journal.push_back(fmt::format("result {} {}", result.rankid(), type));
    }
    void CreateBattlePass(PlayerData&) override { m_journal.push_back("battle pass"); }
    void OnShareFriendActivityChanged() override { m_journal.push_back("share changed"); }
    void RemoveTaskToRunningTaskList(int32_t taskId) override { m_journal.push_back(fmt::format("unrun {}", taskId)); }
    void PushPowerGiftUI() override { m_journal.push_back("power gift"); }
    void SendEndlessGiftEnd(int32_t activityId, std::string_view startTime, int32_t node) override {
        // The start time is quoted so that an empty one stays visible in the line.
        m_journal.push_back(fmt::format("endless end {} '{}' {}", activityId, startTime, node));
    }
    void SendEndlessGiftStart(int32_t activityId, std::string_view startTime) override {
        // Writes whether a start time was given and not its value, so the line does not depend on
        // the clock.
        m_journal.push_back(fmt::format("endless start {} {}", activityId, startTime.empty() ? "none" : "set"));
    }
    bool LoadStringTable(std::string_view) override { return tableLoads; }
    // The table name is ignored and the key alone decides. A key missing from strings gives
    // nullopt, which lets a test play a missing translation.
    std::optional<std::string> GetLocalizedString(std::string_view, std::string_view key) override {
        const auto it = strings.find(std::string(key));
        return it == strings.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    bool userInfoDirty = false;
    bool tableLoads = true;
    std::map<std::string, std::string> strings;

private:
    std::vector<std::string>& m_journal;
};

// A rule with round numbers: the start score is 100 plus the recorded moves; a pass adds 10, a fail takes 10
// (not below 0).
class FakeRateRule final : public IRateRule {
public:
    int32_t ObserveCount() const override { return observeCount; }
    bool IsLevelValid(match3::ELevelEventType type, const match3::LevelRateData& data) const override {
        return data.IsMainLevel() &&
               (type == match3::ELevelEventType::PassEnd || type == match3::ELevelEventType::FailEnd);
    }
    float CalculateStartScore(int32_t total) const override { return 100.0f + static_cast<float>(total); }
    // The number of moves is ignored. Anything that is not a pass takes the branch of a fail, so a
    // quit would cost 10 points if IsLevelValid were not asked first.
    float CalculateScore(match3::ELevelEventType type, int32_t, float score) const override {
        return type == match3::ELevelEventType::PassEnd ? score + 10.0f : std::max(0.0f, score - 10.0f);
    }
    // The rating test relies on this number: its fifth recorded level is the one that sets the
    // start score.
    int32_t observeCount = 5;
};

// A slot controller that the tick runs: writes its name.
class TickProbe final : public ITickedController {
public:
    TickProbe(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    // The line carries the name given at construction, which is how the order of the slots can be
    // read from the journal.
    void OnUpdate() override { m_journal.push_back("tick " + m_name); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

} // namespace orvel::player::test
