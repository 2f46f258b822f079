// The records of the ten sides: their order and nesting, the root's keeping
// pointer field, the sets and lists they hold, and the corrections of the
// check step after a load.
#include <set>
#include <string>
#include <utility>

#include "StratGameLib/tests/game/ExpeditionFixture.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace strat_test {
namespace {

using FractionRecordsTest = ExpeditionTest;

// Writes the fractions' own record, without the game's fields around it. Tests cut and patch this
// text, so they depend on its spelling and line ends.
std::string Saved(CFractions& fractions)
{
    std::string text;
    EXPECT_EQ(db::SaveRecordText(fractions, text, jrx::kMDSGroup), 0);
    return text;
}

// `text` without the player's side, and with it before the ferals.
std::pair<std::string, std::string> WithoutAndOutOfPlace(const std::string& text)
{
    // The cut runs from the header through the end marker and its line break, so whole lines go.
    // The same piece is then put ahead of the ferals, who are saved first, which moves the player
    // from second to first place.
    const size_t begin = text.find("human CFractionHuman RECORD");
    const std::string end = "END_OF_CFractionHuman\r\n";
    const size_t stop = text.find(end, begin);
    EXPECT_NE(stop, std::string::npos) << text;
    const std::string human = text.substr(begin, stop + end.size() - begin);
    const std::string missing = Replaced(text, human, "");
    return {missing, Replaced(missing, "ferals CFractionFerals RECORD", human + "ferals CFractionFerals RECORD")};
}

TEST_F(FractionRecordsTest, TheTenSidesAreSavedInTheOrderOfTheTable)
{
    const std::string text = Saved(Fractions());
    size_t at = 0;
    for (const char* header :
         {"ferals CFractionFerals RECORD", "human CFractionHuman RECORD", "veskaran CFractionVeskaran RECORD",
          "retExpedition CFractionRetExpedition RECORD", "retRebel CFractionRetRebel RECORD",
          "none CFractionNone RECORD", "natureForces CFraction RECORD", "robots CFractionRobots RECORD",
          "skarnians CFractionSkarnians RECORD", "servants CFraction RECORD"}) {
        // The search goes on from the previous hit, so a header that exists but stands earlier
        // counts as missing.
        const size_t found = text.find(header, at);
        ASSERT_NE(found, std::string::npos) << header << " after " << at << "\n" << text;
        at = found;
    }
    // The two plain sides hold their fields directly.
    EXPECT_NE(text.find("natureForces CFraction RECORD\r\n    (int&)side INT 6"), std::string::npos) << text;
}

TEST_F(FractionRecordsTest, ASideMissingOrOutOfPlaceStopsTheLoad)
{
    // The same damage is tried at two depths: inside the game's fields, and in the fractions'
    // record alone. In both the load must return 1 and not merely skip the side.
    const auto [fieldsMissing, fieldsOutOfPlace] = WithoutAndOutOfPlace(SaveFields());
    const auto [missing, outOfPlace] = WithoutAndOutOfPlace(Saved(Fractions()));
    for (const std::string& damaged : {fieldsMissing, fieldsOutOfPlace}) {
        Rebuild();
        EXPECT_EQ(LoadFields(damaged), 1) << "up to the root";
    }
    for (const std::string& damaged : {missing, outOfPlace}) {
        Rebuild();
        EXPECT_EQ(db::LoadRecordText(Fractions(), damaged, jrx::kMDSGroup), 1);
    }
}

TEST_F(FractionRecordsTest, PointerZeroKeepsTheSidesWithTheirValues)
{
    // Passing false writes the fractions' pointer as 0. The values below are set after the save,
    // so they exist only in the live object and would be lost if the load replaced or reset it.
    const std::string text = SaveFields(false);
    EXPECT_NE(text.find("PTR 0"), std::string::npos) << text;
    Fractions().veskaran.state = 1;
    Fractions().human.AddSource(gsRobots, 2, 5);
    const CFractions* before = game->GetFractions();
    ASSERT_EQ(LoadFields(text), 0);
    EXPECT_EQ(game->GetFractions(), before);
    EXPECT_EQ(Fractions().veskaran.state, 1);
    EXPECT_EQ(Fractions().human.GetSourceCount(), 1);
}

TEST_F(FractionRecordsTest, MainBaseAttackersAreASetOfSides)
{
    const struct {
        const char* name;
        const char* set;
        // Duplicates collapse and the order of the text doesn't matter: 7, 3, 3 becomes the two
        // sides 3 and 7.
        std::set<ESideNumber> expected;
    } cases[] = {
        {"empty", "mainBaseAttackers SET 0\nEND_OF_mainBaseAttackers\n", {}},
        {"7, 3, 3",
         "mainBaseAttackers SET 3\nERROR_SIMPLE_TYPE 7\nERROR_SIMPLE_TYPE 3\nERROR_SIMPLE_TYPE 3\n"
         "END_OF_mainBaseAttackers\n",
         {ESideNumber(3), ESideNumber(7)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFraction& nature = Fractions().natureForces;
        // A side already in the set shows that loading replaces the content: it must be gone even
        // in the empty case.
        nature.mainBaseAttackers = {ESideNumber(gsHuman)};
        ASSERT_EQ(db::LoadRecordText(nature, std::string("CFraction RECORD\n") + c.set + "END_OF_CFraction\n",
                                     jrx::kMDSGroup),
                  0);
        EXPECT_EQ(nature.mainBaseAttackers, c.expected);
    }
    // Given as ferals then human, but std::set keeps its elements sorted, so 1 is written before
    // 5.
    Fractions().robots.mainBaseAttackers = {ESideNumber(gsFerals), ESideNumber(gsHuman)};
    EXPECT_NE(Saved(Fractions())
                  .find("mainBaseAttackers SET 2\r\n        ERROR_SIMPLE_TYPE 1\r\n        ERROR_SIMPLE_TYPE 5"),
              std::string::npos);
}

TEST_F(FractionRecordsTest, APlainSideNestedUnderItsBaseIsNotRead)
{
    const std::string text = Saved(Fractions());
    const size_t begin = text.find("natureForces CFraction RECORD");
    // 18 is the length of the marker: 16 characters of END_OF_CFraction and the two of the line
    // break. Because the line break is part of the search, longer names such as
    // END_OF_CFractionHuman don't match.
    const size_t end = text.find("END_OF_CFraction\r\n", begin) + 18;
    const std::string nested = text.substr(0, begin) +
                               "natureForces CFraction RECORD\r\n(CFraction&)(*this) CFraction RECORD\r\n"
                               "mainBaseConcept BOOL TRUE\r\nEND_OF_CFraction\r\nEND_OF_CFraction\r\n" +
                               text.substr(end);
    // The load still reports success, so only the field shows that the value TRUE was not taken
    // over.
    EXPECT_EQ(db::LoadRecordText(Fractions(), nested, jrx::kMDSGroup), 0);
    EXPECT_FALSE(Fractions().natureForces.mainBaseConcept) << "the nested record is passed over unread";
}

TEST_F(FractionRecordsTest, TheNobodysSideHoldsOnlyItsBase)
{
    std::string text;
    ASSERT_EQ(db::SaveRecordText(Fractions().none, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(text.find("CFractionNone RECORD\r\n  (CFraction&)(*this) CFraction RECORD\r\n"), 0u) << text;
    // The base's end marker stands directly before the record's own, which leaves no place for a
    // field of CFractionNone.
    const std::string end = "  END_OF_CFraction\r\nEND_OF_CFractionNone\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
}

TEST_F(FractionRecordsTest, SkarnianStatesWithPendingDialoguesAreKept)
{
    for (const int state : {1, 3, 5, 9}) {
        SCOPED_TRACE(state);
        Rebuild();
        // The base record is empty here, yet the load succeeds: a record may leave out fields like
        // these, whereas a missing side stops the load.
        const std::string text =
            "CFractionSkarnians RECORD\n(CFraction&)(*this) CFraction RECORD\nEND_OF_CFraction\n"
            "(int&)state INT " +
            std::to_string(state) + "\nEND_OF_CFractionSkarnians\n";
        ASSERT_EQ(db::LoadRecordText(Fractions().skarnians, text, jrx::kMDSGroup), 0);
        // The checks run too, since they are the step that could reset a state.
        AfterLoad();
        EXPECT_EQ(Fractions().skarnians.GetState(), state);
    }
}

TEST_F(FractionRecordsTest, TheRobotsKeepTheirSixRetrieveItems)
{
    Fractions().robots.SetRetrieved("VeskaranArtifact2", true);
    Fractions().robots.SetRetrieved("VeskaranEMGrenade", true);
    const std::string text = SaveFields();
    size_t items = 0;
    // Counts over the whole saved text, so 6 also means that nothing else in it writes such a
    // record.
    for (size_t at = text.find("SRetrieveItem RECORD"); at != std::string::npos;
         at = text.find("SRetrieveItem RECORD", at + 1))
        ++items;
    EXPECT_EQ(items, 6u);
    Rebuild();
    ASSERT_EQ(LoadFields(text), 0);
    const std::vector<SRetrieveItem>& loaded = Fractions().robots.retrieveItems;
    ASSERT_EQ(loaded.size(), 6u);
    // The two names set above sit at positions 1 and 5; the other four must stay false.
    for (size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(loaded[i].wasRetrieved, i == 1 || i == 5) << i;
}

// Each case changes one value of the ferals' saved record (side 5, two
// retrieve items, faction row 5) and expects the value after the checks.
TEST_F(FractionRecordsTest, ValuesTheGameCannotHoldTakeANewSidesValuesWithOneReport)
{
    const struct {
        const char* from;
        const char* to;
        // A pointer to member lets one loop read a different field in each case, through
        // ferals.*c.member.
        int CFraction::*member;
        int expected;
        // Paired cases show where a limit lies: with two retrieve items position 1 is kept
        // silently, while 2 falls back to 0 and is reported.
        bool reported;
    } cases[] = {
        {"(int&)side INT 5", "(int&)side INT 3", &CFraction::side, gsFerals, true},
        {"mainBaseTerritoryOffs INT -1", "mainBaseTerritoryOffs INT 999", &CFraction::mainBaseTerritoryOffs, -1, true},
        {"mainBaseTerritoryOffs INT -1", "mainBaseTerritoryOffs INT 1", &CFraction::mainBaseTerritoryOffs, 1, false},
        {"relationshipStatusIndex INT 0", "relationshipStatusIndex INT 3", &CFraction::relationshipStatusIndex, 0,
         true},
        {"relationshipStatusIndex INT 0", "relationshipStatusIndex INT 2", &CFraction::relationshipStatusIndex, 2,
         false},
        {"factionIndex INT 5", "factionIndex INT -7", &CFraction::factionIndex, 5, true},
        {"diplomacyContractIndex INT -1", "diplomacyContractIndex INT 2", &CFraction::diplomacyContractIndex, -1, true},
        {"diplomacyContractIndex INT -1", "diplomacyContractIndex INT 1", &CFraction::diplomacyContractIndex, 1, false},
        {"retrieveItemsPos INT 0", "retrieveItemsPos INT 2", &CFraction::retrieveItemsPos, 0, true},
        {"retrieveItemsPos INT 0", "retrieveItemsPos INT 1", &CFraction::retrieveItemsPos, 1, false},
    };
    const std::string text = Saved(Fractions());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        Rebuild();
        // Declared before the facility that writes to it, so it is destroyed after it.
        tvk::test::KeptLog log;
        const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
        ASSERT_EQ(db::LoadRecordText(Fractions(), Replaced(text, c.from, c.to), jrx::kMDSGroup), 0);
        Fractions().AfterLoad();
        EXPECT_EQ(Fractions().ferals.*c.member, c.expected);
        const size_t first = log.lines.find("fractions:");
        EXPECT_EQ(first != std::string::npos, c.reported) << log.lines;
        Fractions().AfterLoad();
        // The second AfterLoad finds nothing left to correct, so no further report may follow the
        // first. For the silent cases first is npos, and npos + 1 wraps to 0, so the whole log is
        // searched.
        EXPECT_EQ(log.lines.find("fractions:", first + 1), std::string::npos) << log.lines;
    }
}

TEST_F(FractionRecordsTest, AttackersThatAreNoSideAreDropped)
{
    // 12 and -1 are no sides and go, 2 is Veskaran and stays. The ferals' record is the first of
    // the text, so the first match is theirs.
    const std::string text = Replaced(Saved(Fractions()), "mainBaseAttackers SET 0",
                                      "mainBaseAttackers SET 3\r\nERROR_SIMPLE_TYPE 12\r\nERROR_SIMPLE_TYPE -1\r\n"
                                      "ERROR_SIMPLE_TYPE 2");
    tvk::test::KeptLog log;
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    ASSERT_EQ(db::LoadRecordText(Fractions(), text, jrx::kMDSGroup), 0);
    Fractions().AfterLoad();
    EXPECT_EQ(Fractions().ferals.mainBaseAttackers, std::set<ESideNumber>{ESideNumber(gsVeskaran)});
    // The report carries the count of dropped entries, here 12 and -1.
    EXPECT_NE(log.lines.find("2 main base attackers"), std::string::npos) << log.lines;
}

}  // namespace
}  // namespace strat_test
