#pragma once
// The guild lists' rows: a ranking page of guilds (GuildRankPage with UIGuildRankItem rows, two of them on
// the guild screen) and a guild member row (UIGuildPlayerRankItem: head with the grade frame, place, leader
// mark, name, level, endless level, weekly helps and the owner's remove button).
//
//   page->Show(reply.guildlist(), UIGuildMainPanel::PanelType::ClubRegionRanking);   // rows numbered 1, 2, ..
//   row->SetData(member, index, guild.ownerid(), [this](UIGuildPlayerRankItem& row) { KickOutMember(row); });
//   row->RefreshRank(newIndex);                                                      // after a removal
//
// Rows are copies of a template the asset holds; the client never sorts (the order is the server's). Main
// thread only.

#include "ui/framework/UIWidget.h"

#include "PBGuild.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::social::guild {

// The tabs of the guild screen; the rank pages number their rows by them.
enum class GuildPanelType : int32_t { MemberRanking = 0, MemberChat = 1, ClubRanking = 2, ClubRegionRanking = 3 };

class UIGuildRankItem final : public ui::UIWidget {
public:
    // Nothing for a null guild. `index` is the place shown; the top marks follow the guild's Rank.
    void SetData(const pb::GuildElem* guild, int32_t index);
    void OnClick();
    const pb::GuildElem& Guild() const { return guildRankData; }

protected:
    void InitUIRefs() override;

private:
    pb::GuildElem guildRankData;
    bool m_IsInit = false;
};

class GuildRankPage final : public ui::UIWidget {
public:
    // Replaces the rows: regional rows are numbered by position, the others by each guild's Rank.
    void Show(const google::protobuf::RepeatedPtrField<pb::GuildElem>& guilds, GuildPanelType panelType);
    size_t RowCount() const { return _cache.size(); }
    const std::vector<platform::GameObject*>& Rows() const { return _cache; }
    // The list last shown, in its order.
    const std::vector<pb::GuildElem>& Guilds() const { return _guilds; }

private:
    std::vector<platform::GameObject*> _cache;
    std::vector<pb::GuildElem> _guilds;
};

class UIGuildPlayerRankItem final : public ui::UIWidget {
public:
    using KickOut = std::function<void(UIGuildPlayerRankItem&)>;

    void SetData(const pb::GuildMember& member, int32_t index, const std::string& owner, KickOut onKickout);
    void RefreshRank(int32_t index);
    void ShowRemoveButton(bool show);
    const std::string& GetMemberID() const { return _memberData.basedata().accountid(); }
    // The row's 0-based place in its list.
    int32_t pIndex = 0;
    void OnKickOut();

protected:
    void InitUIRefs() override;

private:
    pb::GuildMember _memberData;
    std::string _owner;
    KickOut _onKickout;
    bool _isGuildOwner = false;
    bool _isSelf = false;
    bool m_IsInit = false;
};

void RegisterGuildRankTypes();

} // namespace orvel::social::guild
