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
    if (d->map_key() != nullptr) { // a map<> entry type
        return;
    }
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

std::string FromHex(std::string_view hex) {
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (v < 0 || v > 15) {
            throw std::invalid_argument("bad hex text");
        }
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits");
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string hex;
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, hex.empty() ? "%02X" : " %02X", c);
        hex += buf;
    }
    return hex;
}

} // namespace orvel::test
