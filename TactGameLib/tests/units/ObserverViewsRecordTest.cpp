// The views the others had of a unit in the unit's save record: a loaded
// battle holds the views the saved one held, an older save none, and a
// damaged entry is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/KeptUnitsBattle.h"
#include "TactGameLib/tests/units/RecordText.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {
namespace {

using recordtest::Loaded;
using recordtest::Saved;

// Sends the views that observers have of a unit through the save text and back. Two tests fill the
// views of real units, let SaveAndLoadUnits replace the battle by one loaded from the text, and
// compare; units fetched before that call are gone afterwards. The last test puts hand-written
// entries into a sound unit record and loads each into a fresh unit. A view's place in
// observerViews is its observer's index, so the highest index kept sets the list's length.
class ObserverViewsRecord : public KeptUnitsBattle {};

// Every views entry of a save text, one after the other.
std::string ViewsEntries(const std::string& text)
{
    const std::string close = "END_OF_observerViews";
    std::string entries;
    for (size_t at = text.find("observerViews ARRAY"); at != std::string::npos;
         at = text.find("observerViews ARRAY", at + 1)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos) return entries + "(no end line)";
        entries += text.substr(at, end + close.size() - at) + "\n";
    }
    return entries;
}

// Values that keep all their bits only when written in full.
SObserverView FilledView(int32_t tick, float offset)
{
    SObserverView view;
    view.visibleParts = 0x15;
    view.tick = tick;
    view.eyesPos = {0.1f + offset, -1234.5677f, 9876543.0f};
    view.unitField = {3, 2, 1};
    view.unitStance = 1;
    view.unitFallState = 2;
    for (int32_t k = 0; k < static_cast<int32_t>(SObserverView::kMaxPointViews); ++k) {
        SPointView point;
        point.visibleParts = k % (TactUnitParams::kAllParts + 1);
        // Runs from -30 upwards in steps of 7: keys must rise strictly for the load to take them,
        // and negative ones are covered too.
        point.key = k * 7 - 30;
        point.point = {static_cast<float>(k) / 3.0f, -1.0e-7f * static_cast<float>(k), 150.0f + offset};
        point.unitField = {k, 7 - k, 0};
        point.unitStance = k % 3;
        point.unitFallState = k % 4;
        view.pointViews.push_back(point);
    }
    return view;
}

TEST_F(ObserverViewsRecord, ALoadedBattleHoldsTheViewsTheSavedOneHeld)
{
    TactUnit& seen = AddKeptUnit("seen");
    TactUnit& observer = AddKeptUnit("observer");
    AddKeptUnit("unplaced");
    seen.Place(SFieldId{1, 1, 0}, 2, false, false);
    observer.Place(SFieldId{4, 4, 0}, 6, false, false);
    std::vector<SObserverView>& views = seen.GetParams()->observerViews;
    views.resize(3);  // the first observer never looked
    views[1] = FilledView(17, 0.0f);
    // Seen from a point only: the eyes' view never tested.
    views[2].pointViews.push_back(FilledView(0, 1.0f).pointViews[4]);
    // Copies, because the load replaces the battle and with it the units that hold the originals.
    const std::vector<SObserverView> saved = views;
    observer.GetParams()->observerViews.resize(1);
    // One below the mark for never tested, so this view still reads as tested.
    observer.GetParams()->observerViews[0] = FilledView(SObserverView::kNeverTested - 1, 2.0f);
    const std::vector<SObserverView> savedOfObserver = observer.GetParams()->observerViews;

    const std::string text = SaveAndLoadUnits(ERebuild::kViewsAndPlans);
    const UnitMng& units = *game->GetUnitMng();
    ASSERT_EQ(units.GetUnitCount(), 3);
    // Three views must come back although two are written: the written ones carry their observers'
    // indices, 1 and 2, and index 0 is filled with a default view.
    EXPECT_EQ(units.GetUnit(0)->GetParams()->observerViews, saved) << "exactly, after the rebuild";
    EXPECT_EQ(units.GetUnit(1)->GetParams()->observerViews, savedOfObserver);
    EXPECT_TRUE(units.GetUnit(2)->GetParams()->observerViews.empty());
    EXPECT_NE(text.find("observerViews ARRAY 2"), std::string::npos) << "only the views that hold one are written";
    EXPECT_EQ(ViewsEntries(Saved(*game->GetUnitMng(), "UnitMng")), ViewsEntries(text)) << "saved again alike";
}

TEST_F(ObserverViewsRecord, ViewsOfAnObserverOutsideTheUnitsAreDropped)
{
    TactUnit& seen = AddKeptUnit("seen");
    AddKeptUnit("observer");
    std::vector<SObserverView>& views = seen.GetParams()->observerViews;
    // Six places in a battle of two units. Index 5 is far below the 4096 that the record refuses,
    // so the load succeeds and the view is dropped rather than refused.
    views.resize(6);
    views[1] = FilledView(3, 0.0f);
    views[5] = FilledView(4, 0.0f);
    const SObserverView kept = views[1];
    SaveAndLoadUnits(ERebuild::kViewsAndPlans);
    const std::vector<SObserverView>& loaded = game->GetUnitMng()->GetUnit(0)->GetParams()->observerViews;
    ASSERT_EQ(loaded.size(), 2u) << "the battle has two units";
    EXPECT_EQ(loaded[1], kept);
}

// A unit's record with `views` in the place of its views' entry.
std::string WithViews(const std::string& unitText, const std::string& views)
{
    // Cuts from the entry's first word through its end word, so that empty views leave a record
    // without any entry, as an older save has it.
    const size_t begin = unitText.find("observerViews ARRAY");
    const std::string close = "END_OF_observerViews";
    const size_t end = unitText.find(close, begin);
    if (begin == std::string::npos || end == std::string::npos) return "no views entry in " + unitText;
    return unitText.substr(0, begin) + views + unitText.substr(end + close.size());
}

// "VIEW" with observer 1, all parts, tick 17, eyes (1, 2, 3), field (4, 5, 0),
// stance 1, fall state 0 and `points` point views.
std::string View(const std::string& observer, int points)
{
    return " VIEW " + observer + " 63 17 1 2 3 4 5 0 1 0 " + std::to_string(points);
}
std::string Point(int key, const std::string& point = "1 2 3", int parts = 7)
{
    // Point(9) gives parts 7, key 9, point (1, 2, 3), field (4, 5, 0), stance 1 and fall state 0.
    // The point is passed as text so that words such as inf can be written.
    return " POINT " + std::to_string(parts) + " " + std::to_string(key) + " " + point + " 4 5 0 1 0";
}
std::string Entry(int count, const std::string& lines)
{
    // The count is passed apart from the lines, so that a case can state a wrong one.
    return "observerViews ARRAY " + std::to_string(count) + lines + " END_OF_observerViews";
}

TEST_F(ObserverViewsRecord, AnOlderSaveLoadsNoViewsAndADamagedEntryIsRefused)
{
    TactUnit& unit = AddKeptUnit("seen");
    const std::string text = Saved(unit);
    // The count of 21 matches the points and their keys rise from 0 to 20, so the number of points
    // is the one thing wrong.
    std::string tooMany = View("1", 21);
    for (int k = 0; k < 21; ++k) tooMany += Point(k);
    struct SCase {
        const char* what;
        std::string views;
        int result;
    };
    // The refused entries break these rules: observers and keys rise strictly, observers are not
    // negative and stay below 4096, part masks go up to 63, ticks are not negative, points are
    // finite and not far beyond a level, and the counts match the lines. One broken rule refuses
    // the whole entry with -6, whereas a missing entry is no error.
    const SCase cases[] = {
        {"a sound entry", Entry(1, View("1", 1) + Point(9)), 0},
        {"an older save without the entry", "", 0},
        {"more point views than a view holds", Entry(1, tooMany), -6},
        {"an observer beyond the battle's unit limit", Entry(1, View("4096", 0)), -6},
        {"a negative observer", Entry(1, View("-1", 0)), -6},
        {"observers out of order", Entry(2, View("2", 0) + View("1", 0)), -6},
        {"an observer twice", Entry(2, View("1", 0) + View("1", 0)), -6},
        {"a key twice", Entry(1, View("1", 2) + Point(9) + Point(9)), -6},
        {"keys out of order", Entry(1, View("1", 2) + Point(9) + Point(3)), -6},
        {"parts beyond the body's six", Entry(1, View("1", 1) + Point(9, "1 2 3", 64)), -6},
        {"a negative tick", Entry(1, " VIEW 1 63 -1 1 2 3 4 5 0 1 0 0"), -6},
        {"a tick past never tested", Entry(1, " VIEW 1 63 268435456 1 2 3 4 5 0 1 0 0"), -6},
        {"an eye point that is no number", Entry(1, " VIEW 1 63 17 1 nan 3 4 5 0 1 0 0"), -6},
        {"an infinite fire point", Entry(1, View("1", 1) + Point(9, "inf 2 3")), -6},
        {"a fire point beyond any level", Entry(1, View("1", 1) + Point(9, "1 2 1e30")), -6},
        {"fewer views than counted", Entry(2, View("1", 0)), -6},
        {"more views than counted", Entry(1, View("1", 0) + View("2", 0)), -6},
        {"fewer point views than counted", Entry(1, View("1", 2) + Point(9)), -6},
        {"a negative count", Entry(-1, ""), -6},
        {"no end line", "observerViews ARRAY 1" + View("1", 0), -6},
    };
    for (const SCase& c : cases) {
        TactUnit loaded;
        EXPECT_EQ(Loaded(loaded, WithViews(text, c.views)), c.result) << c.what;
        const std::vector<SObserverView>& views = loaded.GetParams()->observerViews;
        // A refusal leaves no view at all, not even a sound one read before the bad line, such as
        // the first of two equal observers. Only the first case gets past this block.
        if (c.result != 0 || c.views.empty()) {
            EXPECT_TRUE(views.empty()) << c.what << ": nothing kept";
            continue;
        }
        // Observer 1 needs two places; index 0 holds no written view.
        ASSERT_EQ(views.size(), 2u) << c.what;
        const SObserverView& view = views[1];
        EXPECT_EQ(view.visibleParts, TactUnitParams::kAllParts);
        EXPECT_EQ(view.tick, 17);
        EXPECT_EQ(view.eyesPos, (jrx::SVec3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(view.unitField, (SFieldId{4, 5, 0}));
        ASSERT_EQ(view.pointViews.size(), 1u);
        EXPECT_EQ(view.pointViews[0].key, 9);
        EXPECT_EQ(view.pointViews[0].visibleParts, 7);
    }
}

}  // namespace
}  // namespace battletest
