// The praise-back controller of a fresh save over the game's praise-back table (1 to 4 likes: an hour,
// 5 to 19: half an hour, 20 and more: ten minutes), with its toasts kept.

#include "ui/level/LevelPanelContentTest.h"

#include "profile/card/CardComposition.h"
#include "profile/card/PraiseBackController.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using profile::card::PraiseBackController;

class PraiseBack : public LevelPanelContentTest {
protected:
    // The toast callback keeps this, but toasts is constructed after the base class, so it may be
    // called only once the fixture is complete.
    PraiseBack()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences&) {
              profile::card::CardComposition::AddFactories(factories, configs,
                                                           [this](const std::string& text) { toasts.push_back(text); });
          }) {
        // Set before a test dates its records, as their ages are counted back from the server
        // time.
        Player().SetServerLoginTime(1'800'000'000);
    }
    PraiseBackController& Controller() { return *PraiseBackController::Of(Player()); }
    // Writes the record straight into the save, past the controller, so that it can be dated back:
    // 3601 seconds ago is one second past the hour.
    void Liked(const char* user, int32_t likes, int64_t secondsAgo) {
        auto* record = Player().Data()->mutable_praisearray()->add_items();
        record->set_targetid(user);
        record->set_praise(likes);
        record->set_mtime(Player().SeverTimeNow() - secondsAgo);
    }
    // The ids of the records still in the save, in stored order, which the comparison below relies
    // on.
    std::vector<std::string> Left() {
        std::vector<std::string> left;
        for (const auto& record : Player().Data()->praisearray().items()) {
            left.push_back(record.targetid());
        }
        return left;
    }
    std::vector<std::string> toasts;
};

TEST_F(PraiseBack, DueRecordsAreReturnedOnceTheMainScreenAllowsIt) {
    // The due records lie one second past their wait: 3601 against 3600, 1801 against 1800, 601
    // against 600.
    Liked("few-due", 3, 3601);
    Liked("few-waiting", 4, 3600);    // not strictly past the hour
    Liked("some-due", 5, 1801);       // 5 likes: the second row
    Liked("many-due", 500, 601);      // no upper bound
    Liked("none", 0, 100'000);        // no row covers 0: kept for good
    Controller().OnUpdate();
    // Being due is not enough: the same update removes nothing until the flag below is set.
    EXPECT_EQ(Left().size(), 5u) << "nothing before the main screen allowed it";
    EXPECT_TRUE(toasts.empty());

    Controller().SetCanPopPraiseBack(true);
    Controller().OnUpdate();
    EXPECT_EQ(Left(), (std::vector<std::string>{"few-waiting", "none"}));
    // One toast for each of the three records returned; the two left behind give none.
    ASSERT_EQ(toasts.size(), 3u);
    Controller().OnUpdate();
    EXPECT_EQ(toasts.size(), 3u) << "each record once";
}

TEST_F(PraiseBack, ClosingACardRecordsItsLikesAtTheServerTime) {
    Controller().AddPraiseInfo("QT77", 10);
    // Must hold before the first item is read below.
    ASSERT_EQ(Player().Data()->praisearray().items_size(), 1);
    const auto& record = Player().Data()->praisearray().items(0);
    EXPECT_EQ(record.targetid(), "QT77");
    EXPECT_EQ(record.praise(), 10);
    // The time is read again here, so the server clock must show the same value as when the record
    // was made.
    EXPECT_EQ(record.mtime(), Player().SeverTimeNow());
}

} // namespace
} // namespace orvel::test
