/*
 * Bounds the texts and numbers of a parsed reply in place. LimitReply starts CapMessage, which
 * descends through the set fields and looks each one up in two tables: texts by their short field
 * name, numbers by their full name. One Cut is passed down the whole recursion, so its totals
 * cover the reply with all its nested messages and feed a single warning and the returned counts.
 */
#include "schema/protocol/ReplyLimits.h"

#include "platform/core/Log.h"
#include "platform/l10n/BidiControls.h"

#include <google/protobuf/descriptor.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::schema::protocol {

namespace gp = google::protobuf;

namespace {

// Tally of one LimitReply run. The first... members describe only the first text cut and the first
// number moved, which keeps the warning short however many there were.
struct Cut {
    size_t count = 0;
    std::string firstField;
    size_t firstSize = 0;
    // Counts every number moved to a bound, including a percentile lowered to 100.
    size_t raised = 0;
    std::string firstCount;
    size_t controls = 0; // bidi controls removed
};

void BoundNumber(gp::Message& message, const gp::FieldDescriptor& field, const NumberRange& range, Cut& cut) {
    const gp::Reflection* reflection = message.GetReflection();
    const bool wide = field.cpp_type() == gp::FieldDescriptor::CPPTYPE_INT64;
    // Reflection getters must match the field's C++ type, so the width is chosen first and both
    // cases go on as int64. CapMessage lets only singular int32 and int64 fields through to here.
    const int64_t value = wide ? reflection->GetInt64(message, &field) : reflection->GetInt32(message, &field);
    // A score of -6 becomes 0 and a percentile of 130 becomes 100, while 57 stays and returns
    // below without a write.
    const int64_t kept = std::clamp(value, range.min, range.max);
    if (kept == value) {
        return;
    }
    // The increment comes after the comparison, so only the first number moved is recorded, with
    // the value it had before.
    if (cut.raised++ == 0) {
        cut.firstCount = field.full_name() + " " + std::to_string(value);
    }
    if (wide) {
        reflection->SetInt64(&message, &field, kept);
    } else {
        // The cast loses nothing: the value came from an int32 and the table's ranges only move it
        // to 0 or 100.
        reflection->SetInt32(&message, &field, static_cast<int32_t>(kept));
    }
}

void CapMessage(gp::Message& message, Cut& cut) {
    const gp::Reflection* reflection = message.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // The list is taken before any change and holds only set fields, so unset submessages are not
    // created by MutableMessage below.
    reflection->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (!field->is_repeated()) {
                CapMessage(*reflection->MutableMessage(&message, field), cut);
                continue;
            }
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                CapMessage(*reflection->MutableRepeatedMessage(&message, field, i), cut);
            }
            continue;
        }
        const bool integer = field->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32 ||
                             field->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT64;
        if (integer && !field->is_repeated()) {
            if (const std::optional<NumberRange> range = ReplyNumberRange(field->full_name())) {
                BoundNumber(message, *field, *range, cut);
            }
            // Integers without a range end here unchanged. Repeated integers do not enter this
            // branch and are skipped by the string test that follows.
            continue;
        }
        // Bytes fields share the string C++ type, so they need the second test to be left alone.
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING ||
            field->type() == gp::FieldDescriptor::TYPE_BYTES) {
            continue;
        }
        const size_t limit = ReplyTextLimit(field->name());
        if (limit == 0) {
            continue;
        }
        // Handles one text for both the singular and the repeated case; `store` writes it back to
        // where it came from. The text is a copy, so the message changes only when `store` runs.
        const auto capOne = [&](std::string text, auto store) {
            const size_t size = text.size();
            const bool capped = CapText(text, limit);
            // Cutting comes before stripping, so bidi controls count towards the limit and a text
            // can end up shorter than it. Controls in the part cut off are not counted as removed.
            if (capped && cut.count++ == 0) {
                cut.firstField = field->full_name();
                cut.firstSize = size;
            }
            size_t controls = 0;
            text = platform::l10n::StripBidiControls(std::move(text), &controls);
            cut.controls += controls;
            // An unchanged text is not written back.
            if (capped || controls > 0) {
                store(std::move(text));
            }
        };
        if (!field->is_repeated()) {
            capOne(reflection->GetString(message, field),
                   [&](std::string text) { reflection->SetString(&message, field, std::move(text)); });
            continue;
        }
        for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
            capOne(reflection->GetRepeatedString(message, field, i),
                   [&](std::string text) { reflection->SetRepeatedString(&message, field, i, std::move(text)); });
        }
    }
}

// The byte count of the UTF-8 sequence that starts with `lead` (1 for a byte that starts none).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC2) {
        return 1; // ASCII, a continuation byte or an overlong lead: one character each
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    // Leads 0xF0 to 0xF4 start four bytes; higher bytes start no UTF-8 sequence and count alone.
    return lead < 0xF5 ? 4 : 1;
}

} // namespace

size_t ReplyTextLimit(std::string_view fieldName) {
    // The match is exact and case-sensitive, and applies in whatever message the field occurs. The
    // array size is written out, so it has to change along with the rows.
    static constexpr std::array<std::pair<std::string_view, size_t>, 10> kLimits = {{
        {"Name", kMaxNameCharacters},
        {"GuildName", kMaxNameCharacters},
        {"SenderName", kMaxNameCharacters},
        {"AttackName", kMaxNameCharacters},
        {"GroupName", kMaxNameCharacters},
        {"SuitName", kMaxNameCharacters},
        {"Title", kMaxTitleCharacters},
        {"Desc", kMaxLineCharacters},
        {"msg", kMaxLineCharacters},
        {"Content", kMaxContentCharacters},
    }};
    for (const auto& [name, limit] : kLimits) {
        if (name == fieldName) {
            return limit;
        }
    }
    return 0;
}

std::optional<NumberRange> ReplyNumberRange(std::string_view fullName) {
    static constexpr NumberRange kCount{0, std::numeric_limits<int64_t>::max()};
    static constexpr NumberRange kPercent{0, 100};
    // Full names are used because the same short name can mean something else in another message;
    // a new message's Score needs its own row.
    static constexpr std::array<std::pair<std::string_view, NumberRange>, 20> kRanges = {{
        {"pb.BaseRankData.Score", kCount},
        {"pb.BaseRankData.PveStageScores", kCount},
        {"pb.SimpleUser.Level", kCount},
        {"pb.SimpleUser.UnlimitLevel", kCount},
        {"pb.SimpleUser.Praise", kCount},
        {"pb.SimpleUser.PveStageScores", kCount},
        {"pb.ChatMessage.PveStageScores", kCount},
        {"pb.GuildMember.HelpTimes", kCount},
        {"pb.Guild.Score", kCount},
        {"pb.Guild.RequareLevel", kCount},
        {"pb.Guild.MemberCnt", kCount},
        {"pb.Guild.GVGScore", kCount},
        // A rank list: the own place (0: none given), the percentile shown without a place, the guild's total
        // and the own score.
        {"pb.GetUserRankDataReply.Rank", kCount},
        {"pb.GetUserRankDataReply.Percent", kPercent},
        {"pb.GetUserRankDataReply.OtherData", kCount},
        {"pb.GetUserRankDataReply.SelfScore", kCount},
        // A closed ranking's result: the place (below 1: none) and the percentile.
        {"pb.CaculateResult.Rank", kCount},
        {"pb.CaculateResult.Percent", kPercent},
        // The contest's vote tickets (a vote goes out while not 0) and the votes towards the vote reward.
        {"pb.MatchContest.Tickets", kCount},
        {"pb.MatchContest.VoteTimes", kCount},
    }};
    for (const auto& [name, range] : kRanges) {
        if (name == fullName) {
            return range;
        }
    }
    return std::nullopt;
}

bool CapText(std::string& text, size_t maxCharacters) {
    if (text.size() <= maxCharacters) {
        return false; // fewer bytes than the limit: fewer characters too
    }
    size_t at = 0;
    // Each turn moves `at` past one character, so it always rests on a character boundary. Cutting
    // "aéb" (4 bytes) to 2 characters stops at byte 3 and leaves "aé".
    for (size_t characters = 0; at < text.size() && characters < maxCharacters; ++characters) {
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        size_t next = at + 1;
        // A sequence cut short by the end or by a byte that does not continue it counts up to that byte.
        while (next < at + length && next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        at = next;
    }
    // The end was reached within the limit: "éé" has 4 bytes but only 2 characters, so a limit of
    // 2 leaves it whole.
    if (at >= text.size()) {
        return false;
    }
    text.resize(at);
    return true;
}

ReplyLimitCount LimitReply(gp::Message& reply) {
    Cut cut;
    CapMessage(reply, cut);
    // A reply that needed no change logs nothing.
    if (cut.count > 0 || cut.raised > 0 || cut.controls > 0) {
        platform::log::Warning("[Protocol] {} reply: {} text(s) longer than a server keeps were cut{}, {} number(s) "
                               "outside their range kept at its bound{}, {} bidi control(s) removed",
                               reply.GetTypeName(), cut.count,
                               cut.count > 0 ? fmt::format(" (first {}, {} bytes)", cut.firstField, cut.firstSize) : "",
                               cut.raised, cut.raised > 0 ? fmt::format(" (first {})", cut.firstCount) : "",
                               cut.controls);
    }
    return {cut.count, cut.raised, cut.controls};
}

} // namespace orvel::schema::protocol
