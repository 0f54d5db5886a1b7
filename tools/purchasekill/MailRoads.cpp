// The mailbox's takes: the first untaken mail, and take-all. A fresh account finds the development world's
// mails; the ledger compares the mails the server shows spent (taken or gone) with what the save gained.

#include "Roads.h"

#include <map>

namespace orvel::tools::rewardkill {

namespace {

// The ledger of a mail take: every mail untaken before and spent after is granted once, nothing else.
Ledger MailLedger(const Json& prepared, const Json& settled) {
    std::map<int64_t, Json> after;
    const Json settledMails = settled.value("mails", Json::array());
    for (const Json& mail : settledMails) {
        after[mail.value("id", int64_t{0})] = mail;
    }
    std::map<int32_t, int64_t> owed;
    bool spent = false;
    const Json preparedMails = prepared.value("mails", Json::array());
    for (const Json& mail : preparedMails) {
        if (mail.value("used", false)) {
            continue;
        }
        const auto it = after.find(mail.value("id", int64_t{0}));
        if (it != after.end() && !it->second.value("used", false)) {
            continue;
        }
        spent = true;
        const Json rewards = mail.value("rewards", Json::object());
        for (const auto& [id, num] : rewards.items()) {
            owed[std::stoi(id)] += num.get<int64_t>();
        }
    }
    // Every owed item counts: one the settled state does not list was not gained.
    for (const auto& [id, num] : owed) {
        const int64_t gained = Held(settled, id) - Held(prepared, id);
        if (gained != num) {
            return {.fault = "item " + std::to_string(id) + ": gained " + std::to_string(gained) + " for " +
                             std::to_string(num) + " the server spent",
                    .spent = spent};
        }
    }
    return {.spent = spent};
}

const std::vector<std::string> kMailPoints = {
    "take.journalling>file.written localdata", // the journal's save written, not in place
    "take.journalled",                         // the take journalled, not sent
    "claim.granted",                           // the server spent it, the reply granted in memory only
    "claim.granted>file.written localdata",    // the grant's save written, not in place
};

const RoadRegistration kTakeOne({
    .name = "mail-take",
    .about = "the first untaken mail's rewards",
    .prepare = {{"upload"}, {"mail"}},
    .take = {"take-mail"},
    .marker = "[Mail] taking mail",
    .killPoints = kMailPoints,
    .settle = {"mail"},
    .check = MailLedger,
});

const RoadRegistration kTakeAll({
    .name = "mail-take-all",
    .about = "every untaken mail's rewards at once",
    .prepare = {{"upload"}, {"mail"}},
    .take = {"take-all-mail"},
    .marker = "[Mail] taking all",
    .killPoints = kMailPoints,
    .settle = {"mail"},
    .check = MailLedger,
});

} // namespace

} // namespace orvel::tools::rewardkill
