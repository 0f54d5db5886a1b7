/*
 * Gathers the descriptors of the protocol's .proto files and flattens their message types into one
 * list, so that tests can walk the schema instead of naming messages by hand. The list starts from
 * the files, takes the top-level messages of each, and descends from there into the nested ones.
 * The descriptors belong to protobuf's descriptor pool, so the pointers handed out are not the
 * caller's to delete.
 */
#include "ProtocolTestSupport.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBHttp.pb.h"
#include "PBLive.pb.h"
#include "PBLottery.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace orvel::test {

namespace gp = google::protobuf;

namespace {

void CollectTypes(const gp::Descriptor* d, std::vector<const gp::Descriptor*>& out) {
    // protobuf represents a map<> field by a synthetic nested message; without this exit a test
    // walking the list would treat that entry as a declared message.
    if (d->map_key() != nullptr) { // a map<> entry type
        return;
    }
    // Added before the recursion, so a parent precedes its nested types in out.
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) {
        CollectTypes(d->nested_type(i), out);
    }
}

} // namespace

const std::vector<const gp::FileDescriptor*>& ProtocolFiles() {
    // Through one generated class per file: the static library's objects (and their descriptors) are linked in
    // only when something refers to them.
    static const std::vector<const gp::FileDescriptor*> files = {
        pb::Reward::descriptor()->file(),
        pb::PersonRank::descriptor()->file(),
        pb::ActivitySharedToken::descriptor()->file(),
        pb::UserDB::descriptor()->file(),
        pb::PayVarifyRequest::descriptor()->file(),
        Orvel::PBReq::descriptor()->file(),
        pb::Guild::descriptor()->file(),
        pb::GetLiveStreamingDataReply::descriptor()->file(),
        pb::DrawLotteryReply::descriptor()->file(),
        pb::Mail::descriptor()->file(),
        pb::GetMatchContestDataReply::descriptor()->file(),
        pb::GetUserRankDataReply::descriptor()->file(),
    };
    return files;
}

std::vector<const gp::Descriptor*> ProtocolMessageTypes() {
    std::vector<const gp::Descriptor*> types;
    for (const gp::FileDescriptor* file : ProtocolFiles()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectTypes(file->message_type(i), types);
        }
    }
    return types;
}

} // namespace orvel::test
