// Server replies: the first line names a reply type of the game API ("GetEntryReply"), the rest is the
// body, read with UnpackReply and judged; share-code replies also go through the share-code rules.

#include "fuzz/FuzzInput.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/ShareCodeRules.h"
#include "schema/protocol/UnpackReply.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBGuild.pb.h"
#include "PBLive.pb.h"
#include "PBLottery.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <google/protobuf/message.h>

#include <memory>
#include <vector>

namespace {

namespace protocol = orvel::schema::protocol;

// Every message named "...Reply" in the files of the game API.
std::vector<const google::protobuf::Message*> ReplyTypes() {
    // Each anchor stands for the whole schema file that declares it: its descriptor leads to the
    // file, and the loop below scans that file's messages. A reply declared in a file without an
    // anchor is not in the list.
    const google::protobuf::Descriptor* anchors[] = {
        pb::GetAllActivitysReply::descriptor(),
        pb::GetSharedTokenInfoReply::descriptor(),
        pb::PayVarifyReply::descriptor(),
        pb::CreateGuildReply::descriptor(),
        pb::GetEveryDaySuitThemeReply::descriptor(),
        pb::GetLotteryDataReply::descriptor(),
        pb::GetUserMailStatusReply::descriptor(),
        pb::GetMatchContestDataReply::descriptor(),
        pb::GetUserRankDataReply::descriptor(),
        pb::GetEntryReply::descriptor(),
    };
    std::vector<const google::protobuf::Message*> types;
    for (const google::protobuf::Descriptor* anchor : anchors) {
        const google::protobuf::FileDescriptor* file = anchor->file();
        for (int i = 0; i < file->message_type_count(); ++i) {
            const google::protobuf::Descriptor* type = file->message_type(i);
            // Only top-level messages are visited, and the suffix test drops requests and plain
            // data. The name has no package, so it is also the form that PickType compares with
            // the first line of an input.
            if (type->name().ends_with("Reply")) {
                // The generated factory owns the prototypes and keeps them for the life of the
                // process, so the list can hold plain pointers.
                types.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type));
            }
        }
    }
    return types;
}

// The dynamic casts find the one rule that fits the reply; a reply of another type passes through
// with no effect. The state is new on each call, so a result depends on this input alone and a
// crash can be repeated from its file. The configuration messages are empty defaults, built once
// and only read.
void ApplyShareRules(const google::protobuf::Message& reply) {
    static const protocol::cfg::PBShareFriendConfigStages stages;
    static const protocol::cfg::PBShareFriendGifts gifts;
    static const protocol::cfg::PBShareFriendWords words;
    static const protocol::cfg::PBShareFriendConfigs configs;
    protocol::ShareCodeState state;
    if (const auto* info = dynamic_cast<const pb::GetSharedTokenInfoReply*>(&reply)) {
        state.ApplyInfoReply(*info, stages, "fuzz");
    } else if (const auto* generated = dynamic_cast<const pb::GenSharedTokenReply*>(&reply)) {
        state.ApplyGenerateReply(*generated, words, "fuzz");
    } else if (const auto* confirmed = dynamic_cast<const pb::ConfirmSharedTokenReply*>(&reply)) {
        state.ApplyConfirmReply(*confirmed, pb::ConfirmSharedTokenRequest{}, "fuzz");
    } else if (const auto* activated = dynamic_cast<const pb::ActiveSharedTokenReply*>(&reply)) {
        state.ApplyActivateReply(*activated, configs, gifts, "fuzz");
    } else if (const auto* taken = dynamic_cast<const pb::TakenShardTokenRewardReply*>(&reply)) {
        state.ApplyTakeRewardReply(*taken, pb::TakenShardTokenRewardRequest{}, stages, gifts, "fuzz");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    static const std::vector<const google::protobuf::Message*> types = ReplyTypes();
    // PickType reads the first byte and takes it modulo the number of types, so neither may be
    // missing. With 40 types, a first line "Ab" that names none of them picks index 65 % 40 = 25.
    if (size == 0 || types.empty()) {
        return 0;
    }
    std::string_view body;
    // PickType also sets body, so this must come before UnpackReply. New() gives a fresh message
    // of the chosen type, owned here; the shared prototype stays untouched.
    const std::unique_ptr<google::protobuf::Message> reply(
        orvel::fuzz::PickType(types, orvel::fuzz::Text(data, size), body)->New());
    // Only a reply that unpacks without error goes on to the status checks and share rules.
    if (protocol::UnpackReply(body, *reply) != protocol::ReplyError::None) {
        return 0;
    }
    protocol::ReplyCode(*reply);
    protocol::ReplySucceeded(*reply);
    ApplyShareRules(*reply);
    return 0;
}
