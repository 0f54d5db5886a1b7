#pragma once
// What a game API reply may carry: the limits a real server keeps on names, titles, chat lines and mail
// texts, and counts that are never below zero. Every reply passes through LimitReply where it is parsed
// (UnpackReply), so a name of a megabyte never reaches a rank list, a chat row or a layout, and a rank row
// never shows a score of -6.
//
//   const ReplyLimitCount limited = LimitReply(reply);   // one warning line when anything was cut or raised
//
// The texts are found by their field names, in the reply and every message inside it (rank rows, guild
// members, chat lines, mails):
//
//   field                                                         longest kept, in characters
//   Name, GuildName, SenderName, AttackName, GroupName, SuitName   kMaxNameCharacters
//   Title                                                          kMaxTitleCharacters
//   Desc, msg                                                      kMaxLineCharacters
//   Content (chat lines, mail texts)                               kMaxContentCharacters
//
// A text is cut at a character (UTF-8 code point) boundary; a text with bytes that are no UTF-8 counts each
// such byte as one character. These texts also lose their bidi controls (platform/l10n/BidiControls.h). Ids, tokens,
// addresses and data texts are left alone.
//
// The ranged numbers (ReplyNumberRange) are the scores, levels, likes and help counts of the players' and
// guilds' records, the contest's tickets and votes, and the own place, percentile, score and guild total of a
// rank list or a closed ranking's result: a negative count or place becomes 0 (a place of 0 is "none given"),
// a percentile is kept within 0 ... 100. Other numbers keep their value: a room whose amounts are out of
// bounds is refused by its own rules (LiveStreamInBounds), and times, ids and values with a meaning of their
// own (-1 for "none") mean what they say.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::protocol {

inline constexpr size_t kMaxNameCharacters = 64;
inline constexpr size_t kMaxTitleCharacters = 128;
inline constexpr size_t kMaxLineCharacters = 512;
inline constexpr size_t kMaxContentCharacters = 4096;

// The longest a field of that name may be (0: not a text this caps).
size_t ReplyTextLimit(std::string_view fieldName);
struct NumberRange {
    int64_t min = 0;
    int64_t max = 0;
};
// The values the field (by its full name, "pb.BaseRankData.Score") can mean; nullopt: any value means
// something (ids, times, a -1 for "none").
std::optional<NumberRange> ReplyNumberRange(std::string_view fullName);
// `text` cut to at most `maxCharacters` characters; true when it was longer.
bool CapText(std::string& text, size_t maxCharacters);

struct ReplyLimitCount {
    size_t textsCut = 0;
    size_t countsRaised = 0;
    size_t bidiControlsRemoved = 0;
};
// Caps every text and brings every ranged number of the reply to the nearest end of its range; logs one
// warning line when it did.
ReplyLimitCount LimitReply(google::protobuf::Message& reply);

} // namespace orvel::schema::protocol
