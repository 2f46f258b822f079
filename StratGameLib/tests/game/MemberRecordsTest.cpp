// The records of the strategic game's small members on the small planet:
// a round trip through a fresh game, the edge cases each record answers and
// the two planet files that share a serializer with the save.
#include <functional>
#include <string>

#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace strat_test {
namespace {

// The members of this test under the root's field names, as the root
// record holds them.
struct SMembers {
    // Bound to one game: a fresh SMembers is made around *game after Rebuild(), since one made
    // earlier would still refer to the game before it.
    CStratGame& game;

    // Saving and loading both come through here, with the direction carried by the flags and
    // archive. MDSRecordField takes the game's own members, so a load writes straight into the
    // running game.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
    {
        using jrx::MDSRecordField;
        return jrx::MDSRecordOf(
            this, flags, archive, "Members", name, objFlags, MDSRecordField("scriptManager", game.GetScriptManager()),
            MDSRecordField("territorySetup", game.GetTerritorySetup()), MDSRecordField("time", game.GetTime()),
            MDSRecordField("aquaduct", game.GetAquaduct()), MDSRecordField("diplomacy", game.GetDiplomacy()),
            MDSRecordField("resourceList", game.GetResourceList()), MDSRecordField("store", game.GetStore()),
            MDSRecordField("hostility", game.GetHostility()));
    }
};

class MemberRecordsTest : public PlanetTest {
protected:
    // Two diplomacy contracts, so that offers of index 0 and 1 are kept.
    void SetUp() override
    {
        // The fixture's own set-up comes first, and the contract list is sized after it. With two
        // contracts, an offer's index is valid from 0 to 1.
        PlanetTest::SetUp();
        GSharedData()->diplomacycontract.list.resize(2);
    }

    // Writes the current game's members as record text. A failed save is noted with EXPECT, as
    // ASSERT cannot be used in a function that returns a value, so the caller goes on with
    // whatever text there is.
    std::string SaveMembers()
    {
        SMembers members{*game};
        std::string text;
        EXPECT_EQ(db::SaveRecordText(members, text, jrx::kMDSGroup), 0);
        return text;
    }
};

TEST_F(MemberRecordsTest, EveryMemberRecordComesBackTheSameInAFreshGame)
{
    game->GetTime().SetTime(1234567);
    CHostility& hostility = game->GetHostility();
    hostility.low = false;
    hostility.changeTick = 17280;
    hostility.dayHostility = 3;
    hostility.nightHostility = 4;
    // Below the 3.5 at which a loaded flood is capped, so the value comes back unchanged.
    game->GetTerritorySetup().SetFlood(1.25f);
    CDiplomacy& diplomacy = game->GetDiplomacy();
    diplomacy.activeFraction = gsFerals;
    // The two offers share contract index 0 and differ by side, so the saved list has to keep both
    // pairs.
    diplomacy.AddOffer(gsVeskaran, 0);
    diplomacy.AddOffer(gsFerals, 0);
    CResourceList& resources = game->GetResourceList();
    resources.metal.available = true;
    resources.metal.value = 12;
    resources.metal.level = 3;
    resources.debugAllMode = true;
    Store& store = game->GetStore();
    store.storeItems = {{5, 2, false, true}, {9, 1, true, false}};
    store.composedIdCounter = 7;
    CAquaduct& aquaduct = game->GetAquaduct();
    aquaduct.delivering = false;
    // Above the largest signed 32-bit value on purpose. The record writes it as a signed INT,
    // 4000000000 - 4294967296 = -294967296, and the load has to turn it back into the same
    // unsigned tick.
    aquaduct.tickNoDelivering = 4000000000u;
    aquaduct.missionCount = 2;
    aquaduct.activated[7] = 99;
    aquaduct.visible = false;
    // A mark set in memory alone: after the rebuild it must read false, which tells a course read
    // from the route file from one carried over by the save.
    aquaduct.points[0].editor = true;  // the save leaves the route out

    const std::string saved = SaveMembers();
    // The route and the begin territory belong to the planet files' groups, so a save under
    // kMDSGroup must not name them.
    EXPECT_EQ(saved.find("points"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("playerBeginTerritory"), std::string::npos) << saved;
    EXPECT_NE(saved.find("tickNoDelivering INT -294967296"), std::string::npos) << saved;
    // The tag matters as much as the number: a time tagged INT is refused with -7 in the edge
    // cases below.
    EXPECT_NE(saved.find("time ERROR_SIMPLE_TYPE 1234567"), std::string::npos) << saved;

    // Copied by value, because `aquaduct` refers into the game that Rebuild() replaces.
    const std::vector<CAquaductPoint> route = aquaduct.points;
    Rebuild();
    SMembers members{*game};
    ASSERT_EQ(db::LoadRecordText(members, saved, jrx::kMDSGroup), 0);
    // Saving the loaded game again compares the recorded fields in one go. What the record leaves
    // out, or what follows from a loaded value, needs the separate checks after it.
    EXPECT_EQ(SaveMembers(), saved);
    EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritory(), "Landing") << "from the setup file";
    EXPECT_TRUE(Territory("Kessel").flooded) << "the loaded flood is applied";
    // Asserted before the points are indexed, so a missing route ends the test instead of reading
    // past the vector.
    ASSERT_EQ(game->GetAquaduct().points.size(), route.size());
    EXPECT_FALSE(game->GetAquaduct().points[0].editor) << "the course of the file";
    EXPECT_EQ(game->GetAquaduct().points[1].position, route[1].position);
}

// Each case loads `text` into one member of a fresh game with objFlags 2.
TEST_F(MemberRecordsTest, EachRecordLoadsItsEdgeCases)
{
    using Check = std::function<void(CStratGame&)>;
    // `load` is a function and not just a target member, so that a case can put state in the game
    // before the read or run game code after it. `code` is the expected answer of the read: 0 for
    // success, another value where it stops.
    const struct {
        const char* name;
        std::function<int(CStratGame&, const std::string&)> load;
        const char* text;
        int code;
        Check check;
    } cases[] = {
        {"flood above the cap",
         [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetTerritorySetup(), t, 2); },
         "CTerritorySetup RECORD\nflood FLT 4.0\nEND_OF_CTerritorySetup\n", 0,
         [](CStratGame& g) { EXPECT_EQ(g.GetTerritorySetup().GetFlood(), 3.5f); }},
        {"a saved begin territory is passed over",
         [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetTerritorySetup(), t, 2); },
         "CTerritorySetup RECORD\nplayerBeginTerritory STR \"Ridge\"\nflood FLT 1\nEND_OF_CTerritorySetup\n", 0,
         [](CStratGame& g) {
             // The text's "Ridge" is skipped without an error, and the flood entry behind it is
             // still read.
             EXPECT_EQ(g.GetTerritorySetup().GetPlayerBeginTerritory(), "Landing");
             EXPECT_EQ(g.GetTerritorySetup().GetFlood(), 1.0f);
         }},
        {"a time tagged INT", [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetTime(), t, 2); },
         "TimeAndDate RECORD\ntime INT 5\nEND_OF_TimeAndDate\n", -7,
         [](CStratGame& g) { EXPECT_EQ(g.GetTime().GetTime(), 0); }},
        {"hostility without changeTick",
         [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetHostility(), t, 2); },
         "CHostility RECORD\nlow BOOL FALSE\nnightHostility INT 6\nEND_OF_CHostility\n", 0,
         [](CStratGame& g) {
             // A missing changeTick does not fail the load: the answer is 0, the field reads as
             // not scheduled, and the entries around the gap are taken.
             EXPECT_EQ(g.GetHostility().changeTick, CHostility::kNotScheduled);
             EXPECT_FALSE(g.GetHostility().low);
             EXPECT_EQ(g.GetHostility().nightHostility, 6);
         }},
        {"no diplomacy offers",
         [](CStratGame& g, const std::string& t) {
             // Put in before the load, so that the empty saved array has something to clear: a
             // load replaces the offers and does not add to them.
             g.GetDiplomacy().AddOffer(gsFerals, 0);
             return db::LoadRecordText(g.GetDiplomacy(), t, 2);
         },
         "CDiplomacy RECORD\n(int&)activeFraction INT 2\narr ARRAY 0\nEND_OF_arr\nEND_OF_CDiplomacy\n", 0,
         [](CStratGame& g) {
             EXPECT_TRUE(g.GetDiplomacy().arr.empty());
             EXPECT_EQ(g.GetDiplomacy().activeFraction, gsVeskaran);
         }},
        {"resources without metal",
         [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetResourceList(), t, 2); },
         "CResourceList RECORD\n"
         "water CResource RECORD\nvalue INT 5\nEND_OF_CResource\n"
         "fuel CResource RECORD\nvalue INT 6\nEND_OF_CResource\n"
         "rare CResource RECORD\nvalue INT 7\nEND_OF_CResource\n"
         "END_OF_CResourceList\n",
         1,
         [](CStratGame& g) {
             // The fields are read in order and the missing metal ends the read with 1. Fuel comes
             // before it and has its 6; rare comes after it and keeps 0 although the text says 7.
             EXPECT_EQ(g.GetResourceList().fuel.value, 6);
             EXPECT_EQ(g.GetResourceList().rare.value, 0);
         }},
        {"resources without debugAllMode, a type no resource has",
         [](CStratGame& g, const std::string& t) {
             // The answer is kept while UpdateAll() runs over the loaded resources, which has to
             // get through type 40 and leave it as it is.
             const int result = db::LoadRecordText(g.GetResourceList(), t, 2);
             g.GetResourceList().UpdateAll();
             return result;
         },
         "CResourceList RECORD\n"
         "water CResource RECORD\nEND_OF_CResource\nfuel CResource RECORD\n(int&)type INT 40\nEND_OF_CResource\n"
         "metal CResource RECORD\nEND_OF_CResource\nrare CResource RECORD\nEND_OF_CResource\n"
         "crystal CResource RECORD\nEND_OF_CResource\nchemical CResource RECORD\nEND_OF_CResource\n"
         "energy CResource RECORD\nEND_OF_CResource\nEND_OF_CResourceList\n",
         0, [](CStratGame& g) { EXPECT_EQ(g.GetResourceList().fuel.type, 40); }},
        {"an empty store, and an item without isAvailable",
         [](CStratGame& g, const std::string& t) {
             // Two items beforehand and one in the text: a size of 1 afterwards shows that the
             // load replaces the list, where appending would give 3.
             g.GetStore().storeItems = {{1, 1, false, false}, {2, 1, false, false}};
             return db::LoadRecordText(g.GetStore(), t, 2);
         },
         "Store RECORD\nstoreItems ARRAY 1\nStoreItem RECORD\nitemId INT 4\ncount INT 3\nisWaste BOOL TRUE\n"
         "END_OF_StoreItem\nEND_OF_storeItems\ncomposedIdCounter INT 8\nEND_OF_Store\n",
         0,
         [](CStratGame& g) {
             ASSERT_EQ(g.GetStore().storeItems.size(), 1u);
             const StoreItem& item = g.GetStore().storeItems[0];
             EXPECT_EQ(item.itemId, 4);
             EXPECT_TRUE(item.isWaste);
             // The text has no isAvailable entry, and an item without one counts as available.
             EXPECT_TRUE(item.isAvailable);
             EXPECT_EQ(g.GetStore().composedIdCounter, 8);
         }},
        {"a saved aqueduct with points",
         [](CStratGame& g, const std::string& t) { return db::LoadRecordText(g.GetAquaduct(), t, 2); },
         "CAquaduct RECORD\nmissionCount INT 3\npoints ARRAY 0\nEND_OF_points\nvisible BOOL FALSE\n"
         "END_OF_CAquaduct\n",
         0,
         [](CStratGame& g) {
             // The saved `points ARRAY 0` is stepped over, not taken: `visible` behind it is still
             // read, and the four points of the route file remain where the array would have left
             // none.
             EXPECT_EQ(g.GetAquaduct().missionCount, 3);
             EXPECT_FALSE(g.GetAquaduct().visible);
             EXPECT_EQ(g.GetAquaduct().points.size(), 4u) << "the course stays";
         }},
    };
    // A rebuilt game per case keeps one case's values out of the next. The code is checked with
    // EXPECT, so the state left by a read that stopped early is looked at as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        EXPECT_EQ(c.load(*game, c.text), c.code);
        c.check(*game);
    }
}

TEST_F(MemberRecordsTest, PairsTheGameCannotHoldAreDroppedWithOneReport)
{
    // Declared before the facility, which holds a pointer to it, so that it is destroyed after the
    // facility.
    tvk::test::KeptLog log;
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    const std::string text =
        "CDiplomacy RECORD\n(int&)activeFraction INT 0\narr ARRAY 4\n"
        "SInfo RECORD\n(int&)side INT 12\nindex INT 0\nEND_OF_SInfo\n"
        "SInfo RECORD\n(int&)side INT 5\nindex INT 0\nEND_OF_SInfo\n"
        "SInfo RECORD\n(int&)side INT 2\nindex INT 100000\nEND_OF_SInfo\n"
        "SInfo RECORD\n(int&)side INT -1\nindex INT -4\nEND_OF_SInfo\n"
        "END_OF_arr\nEND_OF_CDiplomacy\n";
    // Of the four pairs, side 12 and side -1 are no sides the game can hold, and index 100000 lies
    // beyond the two contracts. Side 5 with index 0 is left, which is gsFerals. Dropping the
    // others does not fail the load, so the answer is still 0.
    ASSERT_EQ(db::LoadRecordText(game->GetDiplomacy(), text, jrx::kMDSGroup), 0);
    ASSERT_EQ(game->GetDiplomacy().arr.size(), 1u);
    EXPECT_EQ(game->GetDiplomacy().arr[0].side, gsFerals);
    const size_t first = log.lines.find("diplomacy: 3 saved offers");
    EXPECT_NE(first, std::string::npos) << log.lines;
    // The search starts one past the first match, so it finds a second report if there is one;
    // three dropped pairs must share a single line.
    EXPECT_EQ(log.lines.find("diplomacy:", first + 1), std::string::npos) << log.lines;
}

// The planet files read with their own groups: the setup file takes only
// the begin territory, the route file only the points; entries of the save
// in them are passed over, or end the read where they cannot be.
TEST_F(MemberRecordsTest, PlanetFilesTakeOnlyTheirGroups)
{
    // Set before Rebuild(), as the planet files are read while the game is built. The flood of 2
    // is there to be ignored.
    planetFiles.files[CTerritorySetup::kFile] = [] {
        const std::string text =
            "CTerritorySetup RECORD\nflood FLT 2\nplayerBeginTerritory STR \"Ridge\"\n"
            "END_OF_CTerritorySetup\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    // Shared by both cases, so that they differ just in the save entries placed before it. Its
    // editor flag is TRUE to show that the route file's group does not take that field.
    const std::string route =
        "points ARRAY 1\nCAquaductPoint RECORD\nposition GeoPoint RECORD\nlongitude FLT 7\n"
        "lattitude FLT 8\nEND_OF_GeoPoint\neditor BOOL TRUE\nEND_OF_CAquaductPoint\n"
        "END_OF_points\n";
    const struct {
        const char* name;
        std::string text;
        // Points expected after the read; 0 marks the case where the read ends before it reaches
        // the route.
        size_t points;
    } cases[] = {
        {"simple save entries",
         "CAquaduct RECORD\ndelivering BOOL FALSE\nmissionCount INT 5\n" + route + "END_OF_CAquaduct\n", 1},
        {"an activated array first",
         "CAquaduct RECORD\nactivated ERROR_SIMPLE_TYPE 8 ARRAY 1 1 1 1 1 1 1 1\n" + route + "END_OF_CAquaduct\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        planetFiles.files[CAquaduct::kFile].assign(c.text.begin(), c.text.end());
        // A new log per case, in place before Rebuild(), so that the route file's report is caught
        // and cannot come from the case before.
        tvk::test::KeptLog log;
        const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
        Rebuild();
        const CAquaduct& aquaduct = game->GetAquaduct();
        ASSERT_EQ(aquaduct.points.size(), c.points);
        if (c.points) {
            EXPECT_EQ(aquaduct.points[0].position, CGeoPoint(7.0f, 8.0f));
            EXPECT_FALSE(aquaduct.points[0].editor);
        } else {
            // The activated array cannot be stepped over: the read stops there with -2, which is
            // reported, and the points behind it are never reached.
            EXPECT_NE(log.lines.find("(-2)"), std::string::npos) << log.lines;
        }
        // The files said delivering FALSE, missionCount 5 and activated 1. None of these may reach
        // the game, whether the read finished or stopped.
        EXPECT_TRUE(aquaduct.IsDelivering());
        EXPECT_EQ(aquaduct.missionCount, 0);
        EXPECT_EQ(aquaduct.activated[0], 0u);
        EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritory(), "Ridge");
        EXPECT_EQ(game->GetTerritorySetup().GetFlood(), 0.0f);
    }
}

// A globe position is read whatever groups its parent asks for.
TEST_F(MemberRecordsTest, AGeoPointIsReadUnderEveryGroup)
{
    for (const int objFlags : {1, 2, 4, 8}) {
        // Made anew for each group, so that a group which skipped the fields could not pass on the
        // values of the one before.
        CGeoPoint point;
        EXPECT_EQ(db::LoadRecordText(point, "GeoPoint RECORD\nlongitude FLT 3\nlattitude FLT -4\nEND_OF_GeoPoint\n",
                                     objFlags),
                  0);
        EXPECT_EQ(point, CGeoPoint(3.0f, -4.0f)) << objFlags;
    }
}

}  // namespace
}  // namespace strat_test
