#pragma once
// The rows of the guild chat, one component per kind of entry, each on a row template of the guild screen:
// plain text, emoji, join and leave notices, gift packs (and battle-pass packs), lives requests and rare
// outfits. A row shows one entry; the guild screen reuses rows for other entries as its list scrolls, so
// the entry (its record and a take under way) is the chat's, shared with the row bound to it.
//
//   auto* row = cell->GetComponent<GuildBaseMsgItem>();
//   row->Bind(entry);                    // or SetData(record): a pb::ChatMessage, or a pb::SendLife
//   if (auto* content = dynamic_cast<IMsgContent*>(row)) content->SetContent();
//   if (auto* adjust = dynamic_cast<IMsgAdjust*>(row)) adjust->Adjust();
//
// Texts players wrote pass the word filter and show with rich text off. Gift-pack takes and lives helps
// are single-flight per entry; the grant is the take's own (GuildTakes), and the row bound to the entry
// when the reply comes, if any, shows it. Main thread only.

#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"
#include "PBGuild.pb.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvel::Match3::Config {
class PBKxPay;
}

namespace orvel::platform::ui {
class Text;
}

namespace orvel::social::guild {

// One entry of the chat as the chat keeps it.
struct GuildChatEntry {
    // The record's kind; -1 for a lives request.
    int32_t type = 0;
    pb::ChatMessage message; // every kind but lives requests
    pb::SendLife life;       // lives requests (a help adds the player to its helpers)
    // A gift-pack take or a lives help is out.
    bool helping = false;

    // An entry of a pb::ChatMessage or a pb::SendLife; an entry of kind 0 and no record for anything else.
    static std::shared_ptr<GuildChatEntry> Of(const google::protobuf::Message& record);
};

// Fills a row from its stored record.
class IMsgContent {
public:
    virtual ~IMsgContent() = default;
    virtual void SetContent() = 0;
};
// Sizes a row to its text.
class IMsgAdjust {
public:
    virtual ~IMsgAdjust() = default;
    virtual void Adjust() = 0;
};

class GuildBaseMsgItem : public ui::UIWidget {
public:
    // Shows an entry of its own made from the record: a pb::ChatMessage, or a pb::SendLife.
    void SetData(const google::protobuf::Message& record) { Bind(GuildChatEntry::Of(record)); }
    // Shows the chat's entry (then SetContent and Adjust fill the row).
    void Bind(std::shared_ptr<GuildChatEntry> entry);
    const std::shared_ptr<GuildChatEntry>& Entry() const { return m_entry; }
    // The age text of a message time (Unix seconds) against the client's clock.
    static std::string GetMsgTime(int64_t time);

    static void RegisterTypes();

protected:
    // The sender's name (the own name for the player's own entries), the leader mark, the head's card
    // trigger and grade frame.
    // `headUrl`: the record's head field, the sender's look.
    void FillSender(const std::string& sender, const std::string& name, int32_t pveScores, const std::string& headUrl);
    bool IsSelf(const std::string& sender) const;
    void SetLabel(std::string_view ref, const std::string& text, bool playerText);
    const pb::ChatMessage& Chat() const { return m_entry->message; }

    std::shared_ptr<GuildChatEntry> m_entry = std::make_shared<GuildChatEntry>();
};

class GuildMsgItem final : public GuildBaseMsgItem, public IMsgContent, public IMsgAdjust {
public:
    void SetContent() override;
    void Adjust() override;
    const pb::ChatMessage& Msg() const { return Chat(); }
    // The height of the row that shows `message`, measured on `content` (a row's content label).
    static float RowHeight(platform::ui::Text& content, const pb::ChatMessage& message);
};

class GuildeEmojiMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetContent() override;
};

class GuildNoticeMsgItem final : public GuildBaseMsgItem, public IMsgContent, public IMsgAdjust {
public:
    void SetContent() override;
    void Adjust() override;
};

class GuildGiftPackMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetContent() override;
    void RefreshMsgInfo();
    void OnHelp();
    void OnTryHelp();
    // The take's end: shows what was granted.
    void EndHelp(bool granted);
    bool IsHelping() const { return m_entry->helping; }
    // The store row a pack entry names; null when it names none.
    static const ::Orvel::Match3::Config::PBKxPay* StoreRowOf(const pb::ChatMessage& message);

protected:
    void InitUIRefs() override;

private:
    const ::Orvel::Match3::Config::PBKxPay* payItem = nullptr;
    bool m_IsInit = false;
};

class GuildHelpMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetContent() override;
    void RefreshMsgInfo();
    void OnHelp();
    void OnTryHelp();
    // The take's end: shows what was granted.
    void EndHelp(bool granted);
    const pb::SendLife& Msg() const { return m_entry->life; }
    bool IsHelping() const { return m_entry->helping; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class GuildRareSuitGetedMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetContent() override;
    void OnGet();

protected:
    void InitUIRefs() override;

private:
    int32_t suitId = 0;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
