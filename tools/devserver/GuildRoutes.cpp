/*
 * Plays a world of clubs in memory: membership, chat, asks for lives, gift packs, applications and
 * rankings. AddGuildRoutes builds one seeded GuildWorld and hands it to a GuildRouter, which
 * registers the route lambdas and runs each under the world's mutex. A lambda parses its request,
 * checks it against the world, changes the world through methods such as Join, Leave and Post, and
 * fills a reply from the result. The world's methods do not lock, so they count on their caller
 * for that. The club map and the membership index describe the same facts and have to change
 * together.
 */
#include "GuildRoutes.h"

#include "RouteReplies.h"

#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBUser.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace orvel::tools::devserver {

namespace {

using test::GameServerFake;
using Received = GameServerFake::Received;
using Answer = GameServerFake::Answer;

// Refusals of the world, as the server error table knows them.
constexpr int32_t kRefused = 1;
constexpr int32_t kGuildFull = 147;
// The apply route refuses a direct join or an application once a club has this many members.
constexpr int32_t kPeopleNum = 30;
constexpr int64_t kLivesAskCooldown = 3600;
constexpr int kGiftsPerPlayer = 3;
constexpr const char* kGreetingPack = "orvel.pay.4001";
constexpr const char* kSmileEmoji = "700";
// Has to equal the number of entries Seed posts to the Rose Garden after its history, since that
// many are taken off the requested chat length.
constexpr int32_t kSeededRoseEntries = 4;
constexpr int64_t kHistoryStepSeconds = 600;
// The lines of a chat's history: a few lengths, the longest wrapping over several lines of a chat row.
constexpr std::array<std::string_view, 8> kHistoryLines = {
    "Good morning, stylists!",
    "Who is playing the new event tonight?",
    "Thanks for the lives!",
    "Level 48 took me six tries: the ice in the corners is the hard part. Keep a striped piece for the last "
    "column and it opens up.",
    "Nice look today!",
    "Anyone have the blue ribbon top? I need one more piece for the garden suit and the weekly battle ends "
    "tomorrow evening, so any tip on where it drops is welcome. I have spare shoes to trade for it.",
    "Sent everyone a life.",
    "Back after the weekend, see you all then.",
};

// Takes the reply by value, so fields already filled go out along with the refusal code.
template <class Reply> Answer Refuse(Reply reply, int32_t code, std::string msg) {
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_commonreply()->set_msg(std::move(msg));
    return GameServerFake::Reply(reply);
}

// The order of `members` matters: the first one left inherits the club. `lifes` holds at most one
// open ask per sender, as a new ask replaces the old. The member count in `base` is not kept up to
// date here; Elem fills it from the list.
struct Club {
    pb::Guild base;
    std::vector<pb::GuildMember> members;
    std::vector<pb::ChatMessage> msgs;
    std::vector<pb::SendLife> lifes;
    std::vector<pb::GuildMember> applications;
};

// All state of the guild routes. Hold `mutex` around any use after construction; no method takes
// it, and pointers or references handed out are good only while it is held.
class GuildWorld {
public:
    explicit GuildWorld(GuildWorldOptions options) : m_options(std::move(options)) { Seed(); }

    std::mutex mutex;

    // In seconds, as the cooldown and the history step are. Without a clock it is 0.
    int64_t Now() const { return m_options.now ? m_options.now() : 0; }

    // The world's own members come first, then the caller's lookup; an empty result becomes
    // "Player", so a name is never empty for a real player.
    std::string NameOf(const std::string& userId) const {
        if (const auto npc = m_npcNames.find(userId); npc != m_npcNames.end()) {
            return npc->second;
        }
        std::string name = m_options.nameOf ? m_options.nameOf(userId) : std::string();
        return name.empty() ? std::string("Player") : name;
    }

    // Null both for a user in no club and for a membership whose club is gone.
    Club* ClubOf(const std::string& userId) {
        const auto it = m_membership.find(userId);
        return it != m_membership.end() ? Find(it->second) : nullptr;
    }
    // The pointer stays good while other clubs come and go, since map nodes do not move, but ends
    // when this club is erased.
    Club* Find(int32_t guildId) {
        const auto it = m_clubs.find(guildId);
        return it != m_clubs.end() ? &it->second : nullptr;
    }

    // The club as `viewer` sees it: a copy of the base data with the live member count, the member
    // ids, and whether this viewer has an application waiting.
    pb::GuildElem Elem(const Club& club, const std::string& viewer) const {
        pb::GuildElem elem;
        pb::Guild& base = *elem.mutable_guildbase();
        base = club.base;
        base.set_membercnt(static_cast<int32_t>(club.members.size()));
        for (const pb::GuildMember& member : club.members) {
            elem.add_memberdata(member.basedata().accountid());
        }
        elem.set_isapplying(std::any_of(club.applications.begin(), club.applications.end(),
                                        [&](const pb::GuildMember& a) { return a.basedata().accountid() == viewer; }));
        elem.set_rank(RankOf(club.base.guildid()));
        // RankOf gives 0 past the tenth place, and such a club shows a fixed 40 percent. With
        // twelve clubs, the eleventh gets rank 0 and percent 40, while the tenth gets rank 10 and
        // percent 0.
        elem.set_percent(elem.rank() < 1 ? 40 : 0);
        return elem;
    }

    // Sorts all clubs anew on each call, so a rank follows the current scores. In the seeded world
    // Velvet Bows (8800) is 1, Rose Garden (5400) is 2 and Glitter Lab (2100) is 3. An unknown id
    // also gives 0.
    int32_t RankOf(int32_t guildId) const {
        std::vector<const Club*> order = Ranked();
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i]->base.guildid() == guildId) {
                // Clubs past the top ten are shown by their share.
                return i < 10 ? static_cast<int32_t>(i) + 1 : 0;
            }
        }
        return 0;
    }
    std::vector<const Club*> Ranked() const {
        std::vector<const Club*> order;
        for (const auto& [id, club] : m_clubs) {
            order.push_back(&club);
        }
        // The map runs by club id and the sort is stable, so of two clubs with equal scores the
        // lower id ranks higher.
        std::stable_sort(order.begin(), order.end(),
                         [](const Club* a, const Club* b) { return a->base.score() > b->base.score(); });
        return order;
    }
    std::vector<const Club*> All() const {
        std::vector<const Club*> all;
        for (const auto& [id, club] : m_clubs) {
            all.push_back(&club);
        }
        return all;
    }

    // Builds a member record without adding it anywhere; Join and the applications both use it.
    // Only the world's own members have a look here, so a player's avatar stays unset.
    pb::GuildMember Member(const std::string& userId, int32_t level) const {
        pb::GuildMember member;
        member.mutable_basedata()->set_accountid(userId);
        member.mutable_basedata()->set_name(NameOf(userId));
        member.mutable_basedata()->set_level(level);
        if (const auto look = m_npcLooks.find(userId); look != m_npcLooks.end()) {
            member.mutable_basedata()->set_avatar(look->second);
        }
        return member;
    }

    // Appends to the club's chat with the next message id and the current time. The returned
    // reference leads into the message vector, so use it before the next post, which may move the
    // elements.
    pb::ChatMessage& Post(Club& club, const std::string& sender, pb::MessageType type, std::string content) {
        pb::ChatMessage& message = club.msgs.emplace_back();
        pb::MessageBase& base = *message.mutable_msg();
        base.set_mid(++m_lastMid);
        base.set_msgtype(type);
        base.set_content(std::move(content));
        base.set_sender(sender);
        base.set_ctime(Now());
        base.set_guildid(club.base.guildid());
        message.set_name(NameOf(sender));
        if (const auto look = m_npcLooks.find(sender); look != m_npcLooks.end()) {
            message.set_headurl(look->second);
        }
        return message;
    }

    // The user must be in no club: the index entry is overwritten, but a former club's member list
    // would keep them. Callers check ClubOf or call Leave first.
    void Join(Club& club, const std::string& userId, int32_t level) {
        club.members.push_back(Member(userId, level));
        m_membership[userId] = club.base.guildid();
        // A notice's content tells its kind: "0" for joining, "1" for leaving.
        Post(club, userId, pb::GuildNotice, "0");
    }

    // Leaves the club: the first other member takes over an owner's club; an emptied club goes.
    void Leave(const std::string& userId) {
        Club* club = ClubOf(userId);
        // Done before the null check, so an entry pointing to a vanished club is cleared as well.
        m_membership.erase(userId);
        if (club == nullptr) {
            return;
        }
        std::erase_if(club->members, [&](const pb::GuildMember& m) { return m.basedata().accountid() == userId; });
        std::erase_if(club->lifes, [&](const pb::SendLife& l) { return l.sender() == userId; });
        if (club->members.empty()) {
            // This destroys the club that `club` points to, so nothing may touch it afterwards,
            // and no notice is posted.
            m_clubs.erase(club->base.guildid());
            return;
        }
        // The vector keeps joining order, so the front is the longest-standing member. If Ava
        // leaves the seeded Rose Garden, Lea owns it.
        if (club->base.ownerid() == userId) {
            club->base.set_ownerid(club->members.front().basedata().accountid());
        }
        // The name still resolves, as NameOf does not depend on membership.
        Post(*club, userId, pb::GuildNotice, "1");
    }

    // The caller has checked that the founder is in no club. The id goes into the base data before
    // Join, which reads it for the index and for the notice.
    Club& Create(const pb::CreateGuildRequest& request) {
        const int32_t id = ++m_lastGuildId;
        Club& club = m_clubs[id];
        club.base.set_guildid(id);
        club.base.set_name(request.name());
        club.base.set_desc(request.desc());
        club.base.set_badgeid(request.badgeid());
        club.base.set_requarelevel(request.requarelevel());
        club.base.set_needapply(request.needapply());
        club.base.set_ownerid(request.accountid());
        club.base.set_ctime(Now());
        Join(club, request.accountid(), 1);
        // Someone wants in at once, so the owner's applications have a row: Zoe, a newcomer of the world's
        // own for each club, so that every club founded can let her in.
        const std::string newcomer = "npc_zoe_" + std::to_string(id);
        // Name and look are registered before Member reads them. The name entry also lets Greet
        // recognise the newcomer later. In club 2001 the id is "npc_zoe_2001".
        m_npcNames[newcomer] = m_npcNames.at("npc_zoe");
        m_npcLooks[newcomer] = m_npcLooks.at("npc_zoe");
        club.applications.push_back(Member(newcomer, 23));
        return club;
    }

    // The lives sent to this user, made up at the first request. The map entry remains after the
    // last gift is consumed, so they are not dealt out a second time.
    std::vector<pb::ChatMessage>& GiftsOf(const std::string& userId) {
        auto [it, fresh] = m_gifts.try_emplace(userId);
        if (fresh) {
            for (int i = 0; i < kGiftsPerPlayer; ++i) {
                pb::ChatMessage& gift = it->second.emplace_back();
                gift.mutable_msg()->set_mid(++m_lastMid);
                gift.mutable_msg()->set_msgtype(pb::GuildSendLife);
                // The three gifts alternate: content 2 from Lea, 4 from Sam, 2 from Lea.
                gift.mutable_msg()->set_content(std::to_string(i % 2 == 0 ? 2 : 4));
                gift.mutable_msg()->set_sender(i % 2 == 0 ? "npc_lea" : "npc_sam");
                gift.mutable_msg()->set_reciver(userId);
                gift.mutable_msg()->set_ctime(Now());
                gift.set_name(NameOf(gift.msg().sender()));
            }
        }
        return it->second;
    }

    // A gift pack of the player's club by the low half of its id (as the take names it), shared by another
    // member; null for none.
    const pb::MessageBase* GiftPackOf(const std::string& userId, int32_t lowId) {
        Club* club = ClubOf(userId);
        if (club == nullptr) {
            return nullptr;
        }
        for (const pb::ChatMessage& message : club->msgs) {
            // Message ids start past 32 bits while a take names the low half: id 0x100000001 is
            // matched by 1. Going through uint32_t keeps exactly the low 32 bits. The returned
            // pointer leads into the chat, so it must be used before another post.
            const pb::MessageBase& base = message.msg();
            if ((base.msgtype() == pb::GuildGiftPack || base.msgtype() == pb::BattlePassPack) &&
                base.sender() != userId && static_cast<int32_t>(static_cast<uint32_t>(base.mid())) == lowId) {
                return &base;
            }
        }
        return nullptr;
    }

    // The gift packs each player took, as the user record lists them (the message id in decimal).
    std::map<std::string, google::protobuf::Map<std::string, int64_t>> packsTaken;
    // When each user last asked for lives; 0 means not yet. It is kept by user, not by club, so
    // changing clubs does not reset the wait.
    std::map<std::string, int64_t> lastAsk;

    // A world member let into a player's club greets it: asks for lives and shares a gift pack.
    void Greet(Club& club, const std::string& userId) {
        // Does nothing for a real player, so a route may call it for whoever was let in.
        if (!m_npcNames.contains(userId)) {
            return;
        }
        Post(club, userId, pb::GuildGiftPack, kGreetingPack);
        std::erase_if(club.lifes, [&](const pb::SendLife& l) { return l.sender() == userId; });
        pb::SendLife& ask = club.lifes.emplace_back();
        ask.set_sender(userId);
        ask.set_name(NameOf(userId));
    }

private:
    // The club's earlier lines, oldest first, `count` of them ten minutes apart up to now: its members in turn,
    // every sixth an emoji.
    void PostHistory(Club& club, int32_t count) {
        // The club needs at least one member, as the sender is picked modulo the member count.
        for (int32_t i = 0; i < count; ++i) {
            const std::string& sender =
                club.members[static_cast<size_t>(i) % club.members.size()].basedata().accountid();
            // Indexes 5, 11, 17 and so on post the emoji in place of the text line of their turn.
            const bool emoji = i % 6 == 5;
            pb::ChatMessage& line =
                Post(club, sender, emoji ? pb::Emoji : pb::CommonMsg,
                     emoji ? std::string(kSmileEmoji)
                           : std::string(kHistoryLines[static_cast<size_t>(i) % kHistoryLines.size()]));
            // Post stamped the current time, so it is moved back here. With a count of 3 the lines
            // lie 1800, 1200 and 600 seconds before now, and the ids rise with the times.
            line.mutable_msg()->set_ctime(Now() - static_cast<int64_t>(count - i) * kHistoryStepSeconds);
        }
    }

    void Seed() {
        // Names and looks have to be filled before the clubs are made, because Member and Post
        // read them.
        m_npcNames = {{"npc_ava", "Ava"}, {"npc_lea", "Lea"}, {"npc_sam", "Sam"}, {"npc_noa", "Noa"},
                      {"npc_ivy", "Ivy"}, {"npc_zoe", "Zoe"}, {"npc_kim", "Kim"}};
        // Each member's own look (hair, top, shoes), so the member list shows their own heads.
        m_npcLooks = {{"npc_ava", "3001,3011,3021"}, {"npc_lea", "3002,3012,3031"}, {"npc_sam", "3003,3022,3041"},
                      {"npc_noa", "3001,3032,3023"},  {"npc_ivy", "3002,3011,3041"}, {"npc_zoe", "3003,3012,3021"},
                      {"npc_kim", "3001,3022,3031"}};
        // Makes a club whose first listed member is the owner, so the list must not be empty. It
        // fills the index itself instead of calling Join, which would post a notice for each
        // member.
        const auto club = [this](int32_t id, std::string name, std::string desc, int32_t badge, int32_t needApply,
                                 int32_t score, int32_t active, std::vector<std::pair<std::string, int32_t>> members) {
            Club& made = m_clubs[id];
            made.base.set_guildid(id);
            made.base.set_name(std::move(name));
            made.base.set_desc(std::move(desc));
            made.base.set_badgeid(badge);
            made.base.set_needapply(needApply);
            made.base.set_score(score);
            made.base.set_active(active);
            made.base.set_requarelevel(5);
            made.base.set_ownerid(members.front().first);
            made.base.set_helptimes(12);
            for (const auto& [userId, level] : members) {
                pb::GuildMember& member = made.members.emplace_back(Member(userId, level));
                // Gives the members differing numbers: level 48 gives 6, level 31 gives 3, level
                // 19 gives 5.
                member.set_helptimes(level % 7);
                m_membership[userId] = id;
            }
            return &made;
        };
        Club* rose = club(1001, "Rose Garden", "Friendly stylists, daily gifts.", 1, 0, 5400, 620,
                          {{"npc_ava", 48}, {"npc_lea", 31}, {"npc_sam", 19}});
        // History goes in first so that the four entries below are the newest. A setting of 4 or
        // less gives no history; 10, where the maximum allows it, gives six earlier lines.
        PostHistory(*rose,
                    std::clamp(m_options.chatEntries, kSeededRoseEntries, kMaxClubChatEntries) - kSeededRoseEntries);
        Post(*rose, "npc_lea", pb::GuildNotice, "0");
        Post(*rose, "npc_ava", pb::CommonMsg, "Welcome to the Rose Garden! Ask for lives any time.");
        Post(*rose, "npc_lea", pb::Emoji, kSmileEmoji);
        Post(*rose, "npc_sam", pb::GuildGiftPack, kGreetingPack);
        // Lea's ask already has Ava as a helper, so Ava is refused a second time while another
        // user can still help.
        pb::SendLife& ask = rose->lifes.emplace_back();
        ask.set_sender("npc_lea");
        ask.set_name("Lea");
        ask.add_helpers("npc_ava");
        club(1002, "Velvet Bows", "Approval needed: tell us your favourite look!", 2, 1, 8800, 150,
             {{"npc_noa", 61}, {"npc_ivy", 40}});
        club(1003, "Glitter Lab", "We play every evening.", 3, 0, 2100, 40, {{"npc_kim", 22}});
    }

    GuildWorldOptions m_options;
    std::map<int32_t, Club> m_clubs;
    // User id to club id, the index behind ClubOf. It has to agree with the clubs' member lists;
    // Join, Leave and Seed change both.
    std::map<std::string, int32_t> m_membership;
    std::map<std::string, std::vector<pb::ChatMessage>> m_gifts;
    std::map<std::string, std::string> m_npcNames;
    std::map<std::string, std::string> m_npcLooks;
    int64_t m_lastMid = 0x100000000LL; // ids past 32 bits: the client claims by the low half
    // Founded clubs count from 2001, clear of the seeded 1001 to 1003.
    int32_t m_lastGuildId = 2000;
};

// Files each route's path and answers it under the world's lock.
class GuildRouter {
public:
    GuildRouter(GameServerFake& server, std::shared_ptr<GuildWorld> world)
        : m_server(server), m_world(std::move(world)) {}

    // The handler owns a share of the world and nothing of the router, which may go once the
    // routes are filed. The lock is held for the whole answer and is not recursive, so a route
    // must not call back into a path filed here.
    template <class Answer> void operator()(std::string_view path, Answer answer) {
        m_paths.emplace_back(path);
        m_server.Handle(path, [world = m_world, answer](const Received& request) {
            std::lock_guard lock(world->mutex);
            return answer(*world, request);
        });
    }
    // Moves the list out, so call it once, after the last route is added.
    std::vector<std::string> TakePaths() { return std::move(m_paths); }

private:
    GameServerFake& m_server;
    std::shared_ptr<GuildWorld> m_world;
    std::vector<std::string> m_paths;
};

// Finding, founding, joining and leaving a club.
void AddMembershipRoutes(GuildRouter& route) {
    route("brindle/guild/data", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildDataRequest>(r);
        pb::GetGuildDataReply reply;
        // A user in no club gets a reply without a guild, not a refusal. The guild collect ranking
        // relies on that to answer with an empty list.
        if (Club* club = w.ClubOf(q.accountid())) {
            *reply.mutable_guild() = w.Elem(*club, q.accountid());
            reply.mutable_guildself()->set_guildid(club->base.guildid());
            // Reading this way may add a 0 entry, which means the same as having none.
            reply.mutable_guildself()->set_lastrefreshtime(w.lastAsk[q.accountid()]);
        }
        return Ok(reply);
    });
    route("brindle/guild/recommend", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetRecommendGuildListRequest>(r);
        pb::GetRecommendGuildListReply reply;
        for (const Club* club : w.All()) {
            *reply.add_guildlist() = w.Elem(*club, q.accountid());
        }
        return Ok(reply);
    });
    route("brindle/guild/search", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::SearchGuildRequest>(r);
        pb::SearchGuildReply reply;
        const auto lower = [](std::string text) {
            // The unsigned char parameter matters: tolower is undefined for negative values, which
            // bytes of non-ASCII names can be.
            std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        for (const Club* club : w.All()) {
            // Matches part of a name in any case, or a whole id: "velvet" finds 1002 and "1003"
            // finds Glitter Lab, but "100" finds no club by id. An empty text matches every name.
            if (lower(club->base.name()).find(lower(q.searchinfo())) != std::string::npos ||
                std::to_string(club->base.guildid()) == q.searchinfo()) {
                *reply.add_guildlist() = w.Elem(*club, q.accountid());
            }
        }
        reply.set_total(reply.guildlist_size());
        return Ok(reply);
    });
    route("brindle/guild/create", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::CreateGuildRequest>(r);
        pb::CreateGuildReply reply;
        // The length is in bytes, not letters. A member must leave their club before founding
        // another.
        if (w.ClubOf(q.accountid()) != nullptr || q.name().size() < 3) {
            return Refuse(reply, kRefused, "cannot create this club");
        }
        *reply.mutable_guild() = w.Elem(w.Create(q), q.accountid());
        return Ok(reply);
    });
    route("brindle/guild/apply", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::ApplyGuildRequest>(r);
        pb::ApplyGuildReply reply;
        Club* club = w.Find(q.guildid());
        if (club == nullptr || w.ClubOf(q.accountid()) != nullptr) {
            return Refuse(reply, kRefused, "cannot apply");
        }
        if (club->members.size() >= static_cast<size_t>(kPeopleNum)) {
            return Refuse(reply, kGuildFull, "the club is full");
        }
        if (club->base.needapply() == 1) {
            club->applications.push_back(w.Member(q.accountid(), q.level()));
            // The list's length after adding, so 1 for the first applicant. The owner's decision
            // finds an application by user id, not by this number.
            reply.set_applyid(static_cast<int32_t>(club->applications.size()));
            return Ok(reply);
        }
        // Only an immediate join puts the guild into the reply; an application leaves it unset and
        // carries the apply id.
        w.Join(*club, q.accountid(), q.level());
        *reply.mutable_guild() = w.Elem(*club, q.accountid());
        return Ok(reply);
    });
    route("brindle/guild/quit", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::QuitForGuildRequest>(r);
        // Leave ignores a user who is in no club, so quitting twice is answered the same way.
        w.Leave(q.accountid());
        return Ok(pb::QuitForGuildReply());
    });
    route("brindle/guild/quitandapply", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::QuitAndApplyGuildRequest>(r);
        // Leave comes before the lookup because it may erase an emptied club. A pointer fetched
        // earlier could dangle if the user asks to rejoin the club they just emptied.
        w.Leave(q.accountid());
        pb::QuitAndApplyGuildReply reply;
        if (Club* club = w.Find(q.joinguildid())) {
            if (club->base.needapply() == 1) {
                club->applications.push_back(w.Member(q.accountid(), q.level()));
            } else {
                w.Join(*club, q.accountid(), q.level());
                *reply.mutable_guild() = w.Elem(*club, q.accountid());
            }
        }
        return Ok(reply);
    });
    route("brindle/guild/member", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildMemberListRequest>(r);
        pb::GetGuildMemberListReply reply;
        if (Club* club = w.Find(q.guildid())) {
            for (const pb::GuildMember& member : club->members) {
                *reply.add_memberlist() = member;
                if (q.gvgflag() == 1) {
                    // One score per member, in the same order as the member list, so the two can
                    // be read side by side.
                    reply.add_gvgscores(0);
                }
            }
        }
        return Ok(reply);
    });
}

// The club chat: messages, lives asked for and helped, gift packs.
void AddChatRoutes(GuildRouter& route) {
    route("brindle/guild/getmsgs", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildMsgsRequest>(r);
        pb::GetGuildMsgsReply reply;
        if (Club* club = w.Find(q.guildid())) {
            // Sends the whole chat each time, oldest first, followed by the open asks for lives.
            for (const pb::ChatMessage& message : club->msgs) {
                *reply.add_msgs() = message;
            }
            for (const pb::SendLife& life : club->lifes) {
                *reply.add_lifes() = life;
            }
        }
        return Ok(reply);
    });
    route("brindle/guild/sendmsg", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::SendGuildMsgRequest>(r);
        pb::SendGuildMsgReply reply;
        Club* club = w.ClubOf(q.accountid());
        // The guild named in the request has to be the sender's own club, so a client with an
        // outdated club id is refused.
        if (club == nullptr || club->base.guildid() != q.guildid()) {
            return Refuse(reply, kRefused, "not a member");
        }
        *reply.mutable_msg() = w.Post(*club, q.accountid(), static_cast<pb::MessageType>(q.msgtype()), q.content());
        return Ok(reply);
    });
    route("brindle/guild/sendlifemsg", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::SendGuildLifeMsgRequest>(r);
        pb::SendGuildLifeMsgReply reply;
        Club* club = w.ClubOf(q.accountid());
        // A reference into the map, so assigning `last` below records the new ask.
        int64_t& last = w.lastAsk[q.accountid()];
        // The wait has to be exceeded: after an ask at 10000, 13600 is refused and 13601 passes.
        // With no clock the stored time stays 0, and the wait does not apply.
        if (club == nullptr || (last > 0 && w.Now() - last <= kLivesAskCooldown)) {
            return Refuse(reply, kRefused, "not now");
        }
        last = w.Now();
        // Replaces the user's earlier ask, and its helpers go with it.
        std::erase_if(club->lifes, [&](const pb::SendLife& l) { return l.sender() == q.accountid(); });
        pb::SendLife& life = club->lifes.emplace_back();
        life.set_sender(q.accountid());
        life.set_name(w.NameOf(q.accountid()));
        *reply.mutable_life() = life;
        reply.mutable_guildself()->set_guildid(club->base.guildid());
        reply.mutable_guildself()->set_lastrefreshtime(last);
        return Ok(reply);
    });
    route("brindle/guild/helplife", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::HelpSendLifeRequest>(r);
        pb::HelpSendLifeReply reply;
        Club* club = w.Find(q.guildid());
        if (club != nullptr) {
            for (pb::SendLife& life : club->lifes) {
                const auto& helpers = life.helpers();
                // Nobody helps their own ask, and a helper counts once per ask. A new ask starts
                // with no helpers, so the same user can help again then.
                if (life.sender() == q.memberid() && q.memberid() != q.accountid() &&
                    std::find(helpers.begin(), helpers.end(), q.accountid()) == helpers.end()) {
                    life.add_helpers(q.accountid());
                    return Ok(reply);
                }
            }
        }
        return Refuse(reply, kRefused, "cannot help");
    });
    // A pack is taken once per player; the reply lists every pack the player took.
    route("brindle/guild/guildgiftrwd", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::TakeGuildGiftPackRewardRequest>(r);
        pb::TakeGuildGiftPackRewardReply reply;
        const pb::MessageBase* pack = w.GiftPackOf(q.accountid(), q.msgid());
        if (pack == nullptr) {
            return Refuse(reply, kRefused, "no such gift pack");
        }
        auto& taken = w.packsTaken[q.accountid()];
        // The insert both checks and records, so a second take finds the key and is refused. The
        // key is the full id, not the low half the request carried: 0x100000001 is stored as
        // "4294967297".
        if (!taken.insert({std::to_string(pack->mid()), 1}).second) {
            return Refuse(reply, kRefused, "the gift pack was taken");
        }
        *reply.mutable_guildgiftpack() = taken;
        return Ok(reply);
    });
}

// What only a club's owner may do.
void AddOwnerRoutes(GuildRouter& route) {
    route("brindle/guild/kickmember", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::KickGuildMemberRequest>(r);
        pb::KickGuildMemberReply reply;
        Club* club = w.Find(q.guildid());
        // The owner cannot remove themselves. They therefore remain in the club, which is not
        // emptied by the Leave below, and `club` stays usable for the reply.
        if (club == nullptr || club->base.ownerid() != q.accountid() || q.memberid() == q.accountid()) {
            return Refuse(reply, kRefused, "only the owner removes members");
        }
        w.Leave(q.memberid());
        *reply.mutable_guild() = w.Elem(*club, q.accountid());
        return Ok(reply);
    });
    route("brindle/guild/applylist", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildApplyListRequest>(r);
        pb::GetGuildApplyListReply reply;
        Club* club = w.Find(q.guildid());
        // Anyone but the owner gets an empty list here, not a refusal.
        if (club != nullptr && club->base.ownerid() == q.accountid()) {
            for (const pb::GuildMember& applicant : club->applications) {
                *reply.add_applylist() = applicant;
            }
        }
        return Ok(reply);
    });
    route("brindle/guild/dealapply", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::DealGuildApplyRequest>(r);
        pb::DealGuildApplyReply reply;
        Club* club = w.Find(q.guildid());
        if (club == nullptr || club->base.ownerid() != q.accountid()) {
            return Refuse(reply, kRefused, "only the owner decides");
        }
        const auto it =
            std::find_if(club->applications.begin(), club->applications.end(),
                         [&](const pb::GuildMember& a) { return a.basedata().accountid() == q.memberid(); });
        if (it == club->applications.end()) {
            return Refuse(reply, kRefused, "no such application");
        }
        // Copied, because the erase invalidates the iterator and the level is needed afterwards.
        const pb::GuildMember applicant = *it;
        club->applications.erase(it);
        // 0 accepts; another value just drops the application. An applicant who has joined a club
        // in the meantime is dropped too, which keeps a user in one club.
        if (q.optype() == 0 && w.ClubOf(q.memberid()) == nullptr) {
            w.Join(*club, q.memberid(), applicant.basedata().level());
            // After Join, so the chat shows the joining notice before the gift pack.
            w.Greet(*club, q.memberid());
        }
        return Ok(reply);
    });
    route("brindle/guild/updatedata", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::UpdateGuildInfoRequest>(r);
        pb::UpdateGuildInfoReply reply;
        Club* club = w.Find(q.guildid());
        if (club == nullptr || club->base.ownerid() != q.accountid()) {
            return Refuse(reply, kRefused, "only the owner edits the club");
        }
        // All five fields are overwritten, so the request has to repeat the unchanged ones: a
        // field left unset is stored as its default.
        club->base.set_name(q.name());
        club->base.set_desc(q.desc());
        club->base.set_badgeid(q.badgeid());
        club->base.set_requarelevel(q.requarelevel());
        club->base.set_needapply(q.needapply());
        return Ok(reply);
    });
}

// The rank list, a club's detail and the lives club mates sent.
void AddListRoutes(GuildRouter& route) {
    route("brindle/guild/ranklist", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildRankListRequest>(r);
        pb::GetGuildRankListReply reply;
        // Clubs past the tenth place are listed as well, in score order, with rank 0 and a
        // percent.
        for (const Club* club : w.Ranked()) {
            *reply.add_guildlist() = w.Elem(*club, q.accountid());
        }
        return Ok(reply);
    });
    route("brindle/guild/detail", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetGuildDetailRequest>(r);
        pb::GetGuildDetailReply reply;
        if (Club* club = w.Find(q.guildid())) {
            *reply.mutable_guild() = w.Elem(*club, q.accountid());
        }
        return Ok(reply);
    });
    route("brindle/user/life", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::GetSendLifeRequest>(r);
        pb::GetSendLifeReply reply;
        for (const pb::ChatMessage& gift : w.GiftsOf(q.accountid())) {
            *reply.add_lifes() = gift;
        }
        return Ok(reply);
    });
    route("brindle/user/consumelife", [](GuildWorld& w, const Received& r) {
        const auto q = Parsed<pb::ConsumeSendLifeRequest>(r);
        pb::ConsumeSendLifeReply reply;
        std::vector<pb::ChatMessage>& gifts = w.GiftsOf(q.accountid());
        int32_t count = 0;
        // Counts gifts actually removed: an unknown id adds 0, and an id given twice counts once,
        // as the first pass erased the gift.
        for (int64_t id : q.msgids()) {
            count += static_cast<int32_t>(
                std::erase_if(gifts, [id](const pb::ChatMessage& gift) { return gift.msg().mid() == id; }));
        }
        reply.set_count(count);
        return Ok(reply);
    });
}

} // namespace

std::vector<std::string> AddGuildRoutes(GameServerFake& server, GuildWorldOptions options, GuildEnterGame* enterGame) {
    auto world = std::make_shared<GuildWorld>(std::move(options));
    // The hook is optional and shares the world with the routes. It takes the lock itself, so it
    // must not be called from inside a guild route.
    if (enterGame != nullptr) {
        *enterGame = [world](const std::string& userId, pb::UserDB& user) {
            std::lock_guard lock(world->mutex);
            // A player who took no pack keeps the record as it came in.
            if (const auto taken = world->packsTaken.find(userId); taken != world->packsTaken.end()) {
                *user.mutable_base()->mutable_guildgiftpack() = taken->second;
            }
        };
    }
    GuildRouter route(server, world);
    AddMembershipRoutes(route);
    AddChatRoutes(route);
    AddOwnerRoutes(route);
    AddListRoutes(route);
    return route.TakePaths();
}

} // namespace orvel::tools::devserver
