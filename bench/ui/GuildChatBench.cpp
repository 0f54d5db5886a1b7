// The guild chat filled in one frame: a reply of 200 entries (text, emoji, notices, gift packs, lives
// requests) shown by the guild screen's display routine, the rows made, filled and laid out, and that frame
// run; the budget is 30 ms. Every figure is reported, none asserted.
//
// Counters: "rows" is the number of rows the frame shows.

#include "bench/ui/HeadlessGame.h"

#include "profile/card/UIUserCardBtnTrigger.h"
#include "social/guild/GuildComposition.h"
#include "social/guild/GuildControler.h"
#include "social/guild/UIGuildMainPanel.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace orvel::bench {
namespace {

using social::guild::UIGuildMainPanel;

void RegisterGuildScreen() {
    social::guild::RegisterGuildTypes();
    profile::card::UIUserCardBtnTrigger::RegisterType();
}

pb::GetGuildMsgsReply TwoHundredEntries() {
    pb::GetGuildMsgsReply reply;
    reply.mutable_commonreply()->set_code(0);
    const char* senders[] = {"npc_ava", "npc_lea", "bench_player", "npc_sam"};
    for (int i = 0; i < 190; ++i) {
        pb::ChatMessage& message = *reply.add_msgs();
        pb::MessageBase& base = *message.mutable_msg();
        base.set_mid(0x100000000LL + i);
        base.set_sender(senders[i % 4]);
        base.set_ctime(1'780'000'000 - i * 97);
        message.set_name(fmt::format("Member {}", i % 4));
        switch (i % 10) {
        case 3:
            base.set_msgtype(pb::Emoji);
            base.set_content("700");
            break;
        case 6:
            base.set_msgtype(pb::GuildNotice);
            base.set_content(i % 20 == 6 ? "0" : "1");
            break;
        case 9:
            base.set_msgtype(pb::GuildGiftPack);
            base.set_content("orvel.pay.4001");
            break;
        default:
            base.set_msgtype(pb::CommonMsg);
            base.set_content(fmt::format("Entry {}: who wants to swap looks tonight? The rose set is lovely.", i));
        }
    }
    for (int i = 0; i < 10; ++i) {
        pb::SendLife& life = *reply.add_lifes();
        life.set_sender(senders[i % 4]);
        life.set_name(fmt::format("Member {}", i % 4));
        life.add_helpers("npc_kim");
    }
    return reply;
}

void BM_TwoHundredChatEntriesInOneFrame(benchmark::State& state) {
    HeadlessGame game("orvel_guild_chat_bench_prefs.json", &RegisterGuildScreen);
    game.Player().Data()->set_user_id("bench_player");
    social::guild::GuildControler::Instance().Init(*ui::UIServices::Configs(), game.Player());
    pb::GuildElem guild;
    guild.mutable_guildbase()->set_guildid(1001);
    guild.mutable_guildbase()->set_name("Rose Garden");
    guild.mutable_guildbase()->set_ownerid("npc_ava");
    game.Manager().Open("UI_GuildMainPanel", UIGuildMainPanel::OpenParam{.guildData = guild});
    for (int frame = 0; frame < 30; ++frame) {
        game.RunFrame();
    }
    auto* panel = game.Manager().Get<UIGuildMainPanel>("UI_GuildMainPanel");
    if (panel == nullptr) {
        state.SkipWithError("the guild screen did not open");
        return;
    }
    const pb::GetGuildMsgsReply reply = TwoHundredEntries();
    for (auto _ : state) {
        panel->DisplayChatMessageProcess(reply);
        game.RunFrame();
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(panel->ChatRowCount());
        panel->ClearChat();
        game.RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwoHundredChatEntriesInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::bench
