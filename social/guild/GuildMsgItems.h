#pragma once
// The rows of the guild chat, one component per kind of entry, each on a row template of the guild screen:
// plain text, emoji, join and leave notices, gift packs (and battle-pass packs), lives requests and rare
// outfits. The guild screen copies a template, then calls SetData, SetContent and Adjust.
//
//   auto* row = copy->GetComponent<GuildMsgItem>();
//   row->SetData(chatMessage);           // a pb::ChatMessage, or a pb::SendLife for a lives request
//   row->SetContent();
//   row->Adjust();
//
// Texts players wrote pass the word filter and show with rich text off. Gift-pack takes and lives helps
// are single-flight per row; a reply that comes after the row went grants nothing. Main thread only.

#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"
#include "PBGuild.pb.h"

#include <cstdint>
#include <string>

namespace Orvel::Match3::Config {
class PBKxPay;
}

namespace orvel::social::guild {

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
    // Stores the record: a pb::ChatMessage, or a pb::SendLife for the lives-request row.
    virtual void SetData(const google::protobuf::Message& msg) = 0;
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
};

class GuildMsgItem final : public GuildBaseMsgItem, public IMsgContent, public IMsgAdjust {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;
    void Adjust() override;
    const pb::ChatMessage& Msg() const { return msg; }

private:
    pb::ChatMessage msg;
};

class GuildeEmojiMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;

private:
    pb::ChatMessage msg;
};

class GuildNoticeMsgItem final : public GuildBaseMsgItem, public IMsgContent, public IMsgAdjust {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;
    void Adjust() override;

private:
    pb::ChatMessage msg;
};

class GuildGiftPackMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;
    void RefreshMsgInfo();
    void OnHelp();
    void OnTryHelp();
    // The take's end: shows what was granted.
    void EndHelp(bool granted);
    bool IsHelping() const { return helping; }

protected:
    void InitUIRefs() override;

private:
    pb::ChatMessage msg;
    const ::Orvel::Match3::Config::PBKxPay* payItem = nullptr;
    bool helping = false;
    bool m_IsInit = false;
};

class GuildHelpMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;
    void RefreshMsgInfo();
    void OnHelp();
    void OnTryHelp();
    // The take's end: shows what was granted.
    void EndHelp(bool granted);
    const pb::SendLife& Msg() const { return msg; }

protected:
    void InitUIRefs() override;

private:
    pb::SendLife msg;
    bool helping = false;
    bool m_IsInit = false;
};

class GuildRareSuitGetedMsgItem final : public GuildBaseMsgItem, public IMsgContent {
public:
    void SetData(const google::protobuf::Message& msg) override;
    void SetContent() override;
    void OnGet();

protected:
    void InitUIRefs() override;

private:
    pb::ChatMessage msg;
    int32_t suitId = 0;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
