// The guild chat with a reply of 200 or 500 entries (text, emoji, notices, gift packs, lives requests):
// filled in one frame (the guild screen's display routine, the rows made, filled and laid out, that frame run
// and drawn; the goal is 15 ms), and a steady frame of the filled chat, run and drawn (the goal is 1.5 ms
// whatever the count). Every figure is reported, none asserted.
//
// Counters: "rows" is the number of rows the chat holds.

#include "bench/ui/FrameTimes.h"
#include "bench/ui/HeadlessGame.h"

#include "profile/widgets/UIUserCardBtnTrigger.h"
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
    profile::widgets::UIUserCardBtnTrigger::RegisterType();
}

// `count` entries: 95 % messages, 5 % lives requests.
pb::GetGuildMsgsReply Entries(int count) {
    pb::GetGuildMsgsReply reply;
    reply.mutable_commonreply()->set_code(0);
    const char* senders[] = {"npc_ava", "npc_lea", "bench_player", "npc_sam"};
    const int lives = count / 20;
    for (int i = 0; i < count - lives; ++i) {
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
    for (int i = 0; i < lives; ++i) {
        pb::SendLife& life = *reply.add_lifes();
        life.set_sender(senders[i % 4]);
        life.set_name(fmt::format("Member {}", i % 4));
        life.add_helpers("npc_kim");
    }
    return reply;
}

// The guild screen opened on its chat tab, settled.
UIGuildMainPanel* OpenGuildScreen(HeadlessGame& game) {
    game.Player().Data()->set_user_id("bench_player");
    social::guild::GuildControler::Instance().Init(*ui::UIServices::Configs(), game.Player());
    pb::GuildElem guild;
    guild.mutable_guildbase()->set_guildid(1001);
    guild.mutable_guildbase()->set_name("Rose Garden");
    guild.mutable_guildbase()->set_ownerid("npc_ava");
    game.Manager().Open("UI_GuildMainPanel", UIGuildMainPanel::OpenParam{.guildData = guild});
    for (int frame = 0; frame < 30; ++frame) {
        game.RunFrame();
        game.Draw();
    }
    return game.Manager().Get<UIGuildMainPanel>("UI_GuildMainPanel");
}

void BM_GuildChatFilledInOneFrame(benchmark::State& state) {
    HeadlessGame game("orvel_guild_chat_bench_prefs.json", &RegisterGuildScreen);
    UIGuildMainPanel* panel = OpenGuildScreen(game);
    if (panel == nullptr) {
        state.SkipWithError("the guild screen did not open");
        return;
    }
    const pb::GetGuildMsgsReply reply = Entries(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        panel->DisplayChatMessageProcess(reply);
        game.RunFrame();
        game.Draw();
        state.PauseTiming();
        state.counters["rows"] = static_cast<double>(panel->ChatRowCount());
        panel->ClearChat();
        game.RunFrame();
        game.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GuildChatFilledInOneFrame)->ArgName("entries")->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_GuildChatSteadyFrame(benchmark::State& state) {
    HeadlessGame game("orvel_guild_chat_bench_prefs.json", &RegisterGuildScreen);
    UIGuildMainPanel* panel = OpenGuildScreen(game);
    if (panel == nullptr) {
        state.SkipWithError("the guild screen did not open");
        return;
    }
    panel->DisplayChatMessageProcess(Entries(static_cast<int>(state.range(0))));
    // The rows fade in and the list scrolls to the newest entry first.
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrame();
        game.Draw();
    }
    FrameTimes times;
    for (auto _ : state) {
        times.Time([&] { game.RunFrame(); }, [&] { game.Draw(); });
    }
    state.counters["rows"] = static_cast<double>(panel->ChatRowCount());
    times.Report(state);
}
BENCHMARK(BM_GuildChatSteadyFrame)->ArgName("entries")->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::bench
