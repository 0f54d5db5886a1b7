/*
 * Records given likes in the player's save and later answers them: a due record is removed, a tip
 * is shown and the same number of likes is uploaded for the player's own card. OnUpdate drives
 * this, taking a copy of the dialog table on the first update that finds a save and scanning the
 * records on each one. The scan does nothing while m_canPopPraiseBack is false or the table is
 * absent.
 */
#include "profile/card/PraiseBackController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/ReactDialogRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

namespace orvel::profile::card {

namespace cfg = ::Orvel::Match3::Config;

PraiseBackController::PraiseBackController(PraiseBackContext context) : m_context(std::move(context)) {}

PraiseBackController* PraiseBackController::Of(player::PlayerData& player) {
    return player.Controllers().Get<PraiseBackController>(player::FeatureSlot::PraiseBackController);
}

// Each call appends a record, even for a target that already has one. The time is the server's,
// the same clock the due check reads.
void PraiseBackController::AddPraiseInfo(std::string_view toUserID, int32_t praiseCount) {
    cfg::PBKxPlayer* save = m_context.player.Data();
    if (save == nullptr) {
        return;
    }
    cfg::PBPraiseInfo* record = save->mutable_praisearray()->add_items();
    record->set_targetid(std::string(toUserID));
    record->set_praise(praiseCount);
    record->set_mtime(m_context.player.SeverTimeNow());
}

void PraiseBackController::OnUpdate() {
    if (m_context.player.Data() == nullptr) {
        return;
    }
    if (!_init) {
        // Set before the lookup, so a missing table is looked for and warned about once, not on
        // every update.
        _init = true;
        const auto* table = m_context.configs != nullptr ? m_context.configs->Get<cfg::PBLevelReactDialogsCardlikes>()
                                                         : nullptr;
        if (table != nullptr) {
            _cardLikeConfig = *table;
        } else {
            platform::log::Warning("[PraiseBack] no praise-back table: liked cards are never returned");
        }
    }
    CheckForPraiseBack();
}

void PraiseBackController::CheckForPraiseBack() {
    cfg::PBKxPlayer* save = m_context.player.Data();
    // Tested through the const accessors, because mutable_praisearray would create the array in a
    // save that has none.
    if (!m_canPopPraiseBack || !_cardLikeConfig || !save->has_praisearray() || save->praisearray().items().empty()) {
        return;
    }
    const int64_t now = m_context.player.SeverTimeNow();
    auto* records = save->mutable_praisearray()->mutable_items();
    // The index advances only past records that stay. If B of A, B, C is due, deleting it at 1
    // moves C to 1, where the next pass reads it.
    for (int i = 0; i < records->size();) {
        // A copy, because its praise count is still needed after the record has been deleted from
        // the list.
        const cfg::PBPraiseInfo record = records->Get(i);
        const auto* row = schema::config::FindPraiseBackRow(*_cardLikeConfig, record.praise());
        if (row == nullptr || !schema::config::IsPraiseBackDue(*row, record.mtime(), now)) {
            ++i;
            continue;
        }
        records->DeleteSubrange(i, 1);
        PraiseBackPopup(row->text());
        // Sends the likes to the player's own card and saves with upload: the removal goes with it.
        m_context.player.UploadPraiseData(m_context.player.UserId(), record.praise());
    }
}

void PraiseBackController::PraiseBackPopup(std::string_view textKey) {
    const std::string text = ui::Match3TextOf(textKey, m_context.player.GetPropUnlockLevel(1));
    // Without a tip callback the text only goes to the log; the caller uploads the likes either
    // way.
    if (m_context.showTip) {
        m_context.showTip(text);
        return;
    }
    platform::log::Info("[PraiseBack] {}", text);
}

} // namespace orvel::profile::card
