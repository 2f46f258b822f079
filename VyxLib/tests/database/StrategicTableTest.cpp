// The logic of the strategic tables: the building order and lists, the
// diplomacy lookups and texts, the draws of objectives and place purposes
// and the search for maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "VyxLib/texts/RichTextStyle.h"
#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/state/FractionDirectory.h"
#include "VyxLib/state/GameSides.h"
#include "VyxLib/state/TerritoryDirectory.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"

namespace {

using dbtest::Shown;

// The generator state whose next draw is `value` (0..32767).
uint32_t StateBefore(int value)
{
    constexpr uint32_t kInverseMultiplier = 3115528533u;  // of 214013, modulo 2^32
    // Runs one generator step backwards. The step is state * 214013 + 2531011 modulo 2^32 and the
    // draw is read from bit 16 upwards, so the state after it must be value << 16; for a draw of 1
    // that is 65536. Subtracting the increment and multiplying by the inverse gives the state
    // before. Unsigned arithmetic wraps, which supplies the modulo.
    const uint32_t after = static_cast<uint32_t>(value) << 16;
    return (after - 2531011u) * kInverseMultiplier;
}

// A fresh database, its tables filled by the tests.
class StrategicTables : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so no table contents carry over. `data` refers
    // to the object CreateSharedData made and is valid until DestroySharedData; the constructors
    // of derived fixtures may fill it already.
    StrategicTables() : data(*CreateSharedData(nullptr)) {}
    ~StrategicTables() override { DestroySharedData(); }

    // Fixes just the next draw of the shared generator. Call it right before the function under
    // test, and again before each further draw that must have a known value.
    void NextDraw(int value) { GetDatabaseRandom()->SetState(StateBefore(value)); }
    // Equal states before and after a call mean that it made no draw.
    uint32_t RandomState() const { return GetDatabaseRandom()->GetState(); }

    CSharedData& data;
};

// The defaults describe an inner building of which none exists at the start and three may be
// built. A test names just what it varies.
SubBuilding MakeBuilding(const char* name, const char* type = "hall", bool inner = true, int maxbuilds = 3,
                         int startquantity = 0)
{
    SubBuilding building;
    building.name = name;
    building.type = type;
    building.isinner = inner;
    building.maxbuilds = maxbuilds;
    building.startquantity = startquantity;
    return building;
}

// Joins the names without a separator, which stays readable because the order test uses single
// letters beside "NoneBuilding".
std::string Names(const CBuildingList& table)
{
    std::string names;
    for (const SubBuilding& building : table.list) names += building.name.CStr();
    return names;
}

TEST_F(StrategicTables, BuildingOrderPutsTheFirstCupolaFirstAndDropsTheFirstNoneBuilding)
{
    // The first cupola changes places with the first building and the rest do not shift: A B C D E
    // K becomes K B C D E A. With two cupolas just the earlier one moves. Of two buildings named
    // "NoneBuilding" the second stays, and one that is itself the leading cupola is dropped as
    // well.
    const struct {
        std::vector<SubBuilding> buildings;
        const char* order;
    } cases[] = {
        {{MakeBuilding("A"), MakeBuilding("B"), MakeBuilding("C"), MakeBuilding("D"), MakeBuilding("E"),
          MakeBuilding("K", "cupola")},
         "KBCDEA"},
        {{MakeBuilding("A"), MakeBuilding("B", "cupola"), MakeBuilding("C", "cupola")}, "BAC"},
        {{MakeBuilding("A", "cupola"), MakeBuilding("B")}, "AB"},
        {{MakeBuilding("A"), MakeBuilding("NoneBuilding"), MakeBuilding("B"), MakeBuilding("NoneBuilding")},
         "ABNoneBuilding"},
        {{MakeBuilding("NoneBuilding", "cupola"), MakeBuilding("A")}, "A"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        data.building.list = c.buildings;
        data.building.OnLoaded(1);
        EXPECT_EQ(Names(data.building), c.order);
    }
}

TEST_F(StrategicTables, BuildingListsHoldWhatThePlayerBuildsInsideAndOutside)
{
    // Positions 0 to 7 are the indices expected below. "site" and "slot" are left out by their
    // types, though 0 of 3 are built. "one" and "mine" are left out because they start with 1 of
    // 1. "lab" with 0 of 1, "radar" with 1 of 2 and "store" with 1 of 5 still have room. The
    // cupola already stands first, so the order does not change.
    data.building.list = {MakeBuilding("cupola", "cupola", true),     MakeBuilding("site", "construction", true),
                          MakeBuilding("slot", "slot", false),        MakeBuilding("one", "hall", true, 1, 1),
                          MakeBuilding("lab", "hall", true, 1, 0),    MakeBuilding("mine", "hall", false, 1, 1),
                          MakeBuilding("radar", "hall", false, 2, 1), MakeBuilding("store", "hall", true, 5, 1)};
    // A stale entry that must go: if OnLoaded appended, the result would begin with this 7.
    data.building.innerBuildings = {7};
    data.building.OnLoaded(1);
    EXPECT_EQ(data.building.innerBuildings, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(data.building.outerBuildings, (std::vector<int>{6}));
    // Find compares names exactly, so "Radar" finds nothing.
    EXPECT_EQ(data.building.Find("radar"), &data.building.list[6]);
    EXPECT_EQ(data.building.Find("Radar"), nullptr);
}

TEST_F(StrategicTables, BuildingFindGivesTheFirstOfTheFinalOrder)
{
    // The cupola is the last of the list and trades places with the first "twin". The ids tell the
    // two apart: a lookup that kept the order before the exchange would give id 1.
    data.building.list = {MakeBuilding("twin"), MakeBuilding("B"), MakeBuilding("twin", "cupola")};
    data.building.list[0].id = 1;
    data.building.list[2].id = 2;
    data.building.OnLoaded(1);
    ASSERT_NE(data.building.Find("twin"), nullptr);
    EXPECT_EQ(data.building.Find("twin")->id, 2);
}

TEST(BuildingRecords, BuildingTimeConvertsUnrounded)
{
    SubBuilding building;
    // The building time is in hours: 2.5 * 60 gives 150 minutes, 2.5 * 36 gives 90 ticks, and the
    // factor for days is 1/24 as a float. The results are compared exactly because a rounded
    // conversion, to whole days for instance, must fail.
    building.buildingtime = 2.5f;
    EXPECT_EQ(building.GetBuildingTimeMinutes(), 150.0f);
    EXPECT_EQ(building.GetBuildingTimeTicks(), 90.0f);
    EXPECT_EQ(building.GetBuildingTimeDays(), 2.5f * 0.041666668f);
    EXPECT_NEAR(building.GetBuildingTimeDays(), 0.1041667f, 1e-6f);
}

TEST(BuildingRecords, NameIsTheStorysForTheRenamedBuildings)
{
    SubBuilding building;
    building.id = 12;
    building.localizedName.SetWide(u"Power plant");
    EXPECT_EQ(Shown(building.GetName()), "Power plant") << "without an entity manager";

    // Nothing hands the manager to the building; that it exists is enough for GetName to consult
    // it. With the building's id at 12 the aqua name wins, at 11 the power name, and localizedName
    // itself is never changed.
    CEntityManager manager;
    manager.alienPowerUpgradeId = 11;
    manager.alienPowerUpgradeName.SetWide(u"Alien power");
    manager.directGainAquaUpgradeId = 12;
    manager.directGainAquaUpgradeName.SetWide(u"Aqua gain");
    EXPECT_EQ(Shown(building.GetName()), "Aqua gain");
    building.id = 11;
    EXPECT_EQ(Shown(building.GetName()), "Alien power");
    building.id = -1;
    EXPECT_EQ(Shown(building.GetName()), "Power plant") << "ids of -1 rename nothing";
}

TEST(BuildingRecords, DescriptionTakesTheGivenIdInSectionBuilding)
{
    const dbtest::CTestLocalisation pack({{"Building/012::description", u"Makes power"}});
    tvk::CMLString text;
    // Static and given the id, so it needs no building. The key "012::description" is stored
    // without its section, while the text is found under "Building/".
    SubBuilding::SetDescriptionText(text, 12);
    EXPECT_STREQ(text.CStr(), "012::description");
    EXPECT_EQ(Shown(text), "Makes power");
}

// Gives the item a key and a separate shown text, so a test can check that formatting replaces the
// text and leaves the key.
SubBusinessitem MakeItem(const char16_t* text, bool offer, int kind = ckStatus)
{
    SubBusinessitem item;
    item.isoffer = offer;
    item.commodityKind = kind;
    item.nameText = "key";
    item.nameText.SetWide(text);
    return item;
}

// The localised text is a format for the equipment's shown name and, unless
// it is 1, the count; any other "%" sequence shows as written.
TEST_F(StrategicTables, EquipmentTextsNameTheTemplateAndTheCount)
{
    // The lookup name and the shown name differ in case, which lets the cases tell whether an
    // equipment id was matched and which of the two names was inserted.
    SubItemTemplate rifle;
    rifle.name = "rifle";
    rifle.nameText.SetWide(u"Rifle");
    data.itemTemplate.list.push_back(rifle);
    // The name is taken first and the count second, each once. So "%d x %s" keeps its "%d", which
    // comes before the name, and "%s%s%s" fills just the first. With count 1 there is no second
    // value and "(%d)" stays. "%5d" pads 42 to five characters and "%%" becomes "%". An equipment
    // id in the wrong case, or an item of another kind, leaves the text untouched.
    const struct {
        const char16_t* format;
        const char* equipment;
        int count;
        int kind;
        const char* shown;
    } cases[] = {
        {u"%d x %s", "rifle", 3, ckEquipment, "%d x Rifle"},
        {u"%s (%d)", "rifle", 3, ckEquipment, "Rifle (3)"},
        {u"%s", "rifle", 1, ckEquipment, "Rifle"},
        {u"%s (%d)", "rifle", 1, ckEquipment, "Rifle (%d)"},
        {u"%s%s%s", "rifle", 3, ckEquipment, "Rifle%s%s"},
        {u"%n%s %5d%%", "rifle", 42, ckEquipment, "%nRifle    42%"},
        {u"%s", "Rifle", 3, ckEquipment, "%s"},
        {u"%s", "rifle", 3, ckSource, "%s"},
    };
    for (const auto& c : cases) {
        SubBusinessitem item = MakeItem(c.format, true, c.kind);
        item.equipmentid = c.equipment;
        item.equipmentcount = c.count;
        data.businessitem.list = {item};
        data.businessitem.FormatEquipmentTexts(data.itemTemplate);
        EXPECT_EQ(Shown(data.businessitem.list[0].nameText), c.shown) << c.shown;
        EXPECT_STREQ(data.businessitem.list[0].nameText.CStr(), "key");
    }
}

// Territories by id with their display names.
class NamedTerritories : public ITerritoryDirectory {
public:
    // An unknown id returns false and leaves `name` as it was. `id` must not be null, since it
    // becomes a std::string key.
    bool GetDisplayedName(const char* id, tvk::CMLString& name) const override
    {
        const auto found = names.find(id);
        if (found == names.end()) return false;
        name = found->second;
        return true;
    }

    std::map<std::string, tvk::CMLString> names;
};

// The territories the sides trade, by side.
class TradedTerritories : public IFractionDirectory {
public:
    // A side without an entry returns false and `territoryId` keeps its value. The tests use this
    // for sides that trade nothing.
    bool GetTradedTerritory(int side, std::string& territoryId) const override
    {
        const auto found = traded.find(side);
        if (found == traded.end()) return false;
        territoryId = found->second;
        return true;
    }

    std::map<int, std::string> traded;
};

// Contracts of status 2 and faction "Feral", an offer (0), a request (1), a
// territory offer (2) and an index outside the table (9).
class Diplomacy : public StrategicTables {
protected:
    Diplomacy()
    {
        // The positions are the item indices in the contracts: 0 "Peace", 1 "Rifles" as the one
        // request, 2 the territory with its "%s", and 3 "Fuel".
        data.businessitem.list = {MakeItem(u"Peace", true), MakeItem(u"Rifles", false),
                                  MakeItem(u"Land of %s", true, ckTerritory), MakeItem(u"Fuel", true)};
        territories.names["Dunmoor"] = Named(u"Old Moor");
        // Both directories are members of this fixture, already constructed here, and are
        // registered by pointer without passing on ownership.
        SetFractionDirectory(&fractions);
        SetTerritoryDirectory(&territories);
    }
    ~Diplomacy() override
    {
        // The pointers are cleared before the members they point to are destroyed, which happens
        // right after this body. The database goes last, in the base class.
        SetFractionDirectory(nullptr);
        SetTerritoryDirectory(nullptr);
    }
    static tvk::CMLString Named(const char16_t* text)
    {
        tvk::CMLString named;
        named.SetWide(text);
        return named;
    }
    // The offer text as composed, with the style set's marks.
    static std::string MarkedOffer(std::vector<int> items, int side = gsRetRebel)
    {
        SubDiplomacycontract contract;
        contract.ListOfBusinessitem = std::move(items);
        contract.gameSide = side;
        return Shown(contract.ComposeOfferText());
    }
    // The same without the style set's marks: its lines and breaks.
    static std::string Offer(std::vector<int> items, int side = gsRetRebel)
    {
        std::string text = MarkedOffer(std::move(items), side);
        const CRichTextStyle style;
        // The heading's marks must go first. A heading ends in "</B></COLOR>" and an item in
        // "</COLOR>"; removing the shorter one first would leave a "</B>" behind. Each search
        // starts again from the beginning until the mark is gone, which relies on the marks not
        // being empty. "<BR>" is not among them and stays.
        for (const tvk::CHappyString* piece : {&style.orangeBoldOpen, &style.orangeBoldClose, &style.greenOpen,
                                               &style.greenClose, &style.yellowOpen, &style.yellowClose})
            for (size_t at = text.find(piece->CStr()); at != std::string::npos; at = text.find(piece->CStr()))
                text.erase(at, piece->GetLength());
        return text;
    }
    // Assigns, so a second call replaces the territory of the first.
    void Trade(const char* territory) { fractions.traded[gsRetRebel] = territory; }

    TradedTerritories fractions;
    NamedTerritories territories;
};

TEST_F(Diplomacy, OffersAndRequestsOfAContract)
{
    SubDiplomacycontract contract;
    // Indices 9 and -1 lie outside the table and are skipped, while the repeated 1 is kept twice.
    // Each call replaces the contents of `items`: the 7 is gone after the first, the offers after
    // the second.
    contract.ListOfBusinessitem = {1, 9, 0, 3, -1, 1};
    std::vector<int> items = {7};
    contract.GetOffers(items);
    EXPECT_EQ(items, (std::vector<int>{0, 3}));
    contract.GetRequests(items);
    EXPECT_EQ(items, (std::vector<int>{1, 1}));
}

TEST_F(Diplomacy, OfferTextHasAHeaderAndALinePerItem)
{
    // Offers come before requests whatever their order in the contract: 0, 1, 3 puts "Fuel" ahead
    // of "Rifles". A part without items has no heading, so an empty contract and one with just
    // index 9 give no text. In the last case nothing is traded, and the territory's line is left
    // out without a gap.
    const struct {
        std::vector<int> items;
        const char* text;
    } cases[] = {
        {{0, 1, 3}, "ID_ALIEN_OFFER<BR>Peace<BR>Fuel<BR>ID_ALIEN_REQUEST<BR>Rifles<BR>"},
        {{1}, "ID_ALIEN_REQUEST<BR>Rifles<BR>"},
        {{}, ""},
        {{9}, ""},
        {{0, 2, 3}, "ID_ALIEN_OFFER<BR>Peace<BR>Fuel<BR>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Offer(c.items), c.text) << c.text;
}

// The headings, what the side gives and what it asks for each wear the
// style set's marks, as every strategic window's composed text does.
TEST_F(Diplomacy, OfferTextMarksItsPartsWithTheStyleSet)
{
    // Checked with the marks in place, which Offer strips: orange and bold for the headings, green
    // for the item offered, yellow for the one requested. The line breaks stand outside the marks.
    EXPECT_EQ(MarkedOffer({0, 1}),
              "<COLOR #FF9933><B>ID_ALIEN_OFFER</B></COLOR><BR><COLOR #00FF33>Peace</COLOR><BR>"
              "<COLOR #FF9933><B>ID_ALIEN_REQUEST</B></COLOR><BR>"
              "<COLOR #FFFF00>Rifles</COLOR><BR>");
}

TEST_F(Diplomacy, TerritoryOfferNamesTheTradedTerritory)
{
    // The name takes two lookups: the side gives the id "Dunmoor", and the id gives the shown name
    // "Old Moor", which fills the "%s" of "Land of %s".
    Trade("Dunmoor");
    EXPECT_EQ(Offer({0, 2, 3}), "ID_ALIEN_OFFER<BR>Peace<BR>Land of Old Moor<BR>Fuel<BR>");
    // When either lookup fails, just the item's line is missing. The heading stays, because the
    // contract does hold an offer.
    EXPECT_EQ(Offer({2}, gsFerals), "ID_ALIEN_OFFER<BR>") << "the ferals trade none";
    EXPECT_EQ(Offer({2}, -1), "ID_ALIEN_OFFER<BR>") << "no side";
    Trade("Atlantis");
    EXPECT_EQ(Offer({2}), "ID_ALIEN_OFFER<BR>") << "a territory the game lacks";
    Trade("Dunmoor");
    SetTerritoryDirectory(nullptr);
    EXPECT_EQ(Offer({2}), "ID_ALIEN_OFFER<BR>") << "without a game";
}

TEST_F(Diplomacy, TerritoryNameIsNoFormat)
{
    // The inserted name is not scanned again, so its own "%s%d%n" appears as written. Only the
    // first "%s" of the item's text is filled; the "%d" before it and the second "%s" stay.
    territories.names["Hole"] = Named(u"%s%d%n");
    data.businessitem.list[2].nameText.SetWide(u"%d: %s and %s");
    Trade("Hole");
    EXPECT_EQ(Offer({2}), "ID_ALIEN_OFFER<BR>%d: %s%d%n and %s<BR>");
}

TEST_F(StrategicTables, FactionAndStatusLookups)
{
    // Two factions share a side so that the lookup by side must give the first, index 1. The one
    // with side -1 shows that -1 is compared like any other value and does not mean "not found".
    data.faction.list.resize(3);
    data.faction.list[0].side = -1;
    data.faction.list[1].side = gsFerals;
    data.faction.list[2].side = gsFerals;
    data.faction.OnLoaded(1);
    EXPECT_EQ(data.faction.FindIndexBySide(gsFerals), 1);
    EXPECT_EQ(data.faction.FindBySide(gsFerals), &data.faction.list[1]);
    EXPECT_EQ(data.faction.FindIndexBySide(gsHuman), -1);
    EXPECT_EQ(data.faction.FindBySide(-1), &data.faction.list[0]) << "the unset side is a side of its own";
    // An index past the end or below 0 gives null here, not an exception, so callers must test the
    // result.
    EXPECT_EQ(data.faction.GetItemOrThrow(2), &data.faction.list[2]);
    EXPECT_EQ(data.faction.GetItemOrThrow(3), nullptr);
    EXPECT_EQ(data.faction.GetItemOrThrow(-1), nullptr);

    data.relationshipstatus.list.resize(4);
    // "peace" stands before "Peace" to catch a comparison that ignores case. A status missing from
    // the table gives -1.
    const char* const names[] = {"WildWar", "peace", "Peace", "Alliance"};
    for (int i = 0; i < 4; ++i) data.relationshipstatus.list[static_cast<size_t>(i)].name = names[i];
    EXPECT_EQ(data.relationshipstatus.GetPeaceIndex(), 2);
    EXPECT_EQ(data.relationshipstatus.GetAllianceIndex(), 3);
    EXPECT_EQ(data.relationshipstatus.GetCordialAllianceIndex(), -1);
    EXPECT_EQ(data.relationshipstatus.GetWildWarIndex(), 0);

    data.diplomacycontract.list.resize(4);
    // Both status and faction must match, the faction exactly: entry 1 fails on its status and
    // entry 2 on its lower case, which leaves 0 and 3. The earlier 5 in `found` is replaced.
    const struct {
        int status;
        const char* faction;
    } contracts[] = {{2, "Feral"}, {1, "Feral"}, {2, "feral"}, {2, "Feral"}};
    for (size_t i = 0; i < 4; ++i) {
        data.diplomacycontract.list[i].relationshipstatusIndex = contracts[i].status;
        data.diplomacycontract.list[i].factionid = contracts[i].faction;
    }
    std::vector<int> found = {5};
    data.diplomacycontract.FindIndices(found, 2, "Feral");
    EXPECT_EQ(found, (std::vector<int>{0, 3}));
}

// Sets the attack weight alone. The other weights keep their defaults, and that is why the draw
// for omtDefense finds nothing.
SubObjectivetype MakeObjective(const char* name, float attack)
{
    SubObjectivetype objective;
    objective.name = name;
    objective.attack = attack;
    return objective;
}

// The draw r = value / 32768 picks the first record whose running sum of
// weights exceeds it.
TEST_F(StrategicTables, ObjectiveDrawFollowsTheRunningSumOfWeights)
{
    // With two weights of 0.5, draw 16383 is just below 0.5 and gives record 0, while 16384 is
    // exactly 0.5, which the first sum does not exceed, so record 1 follows. Weights adding up to
    // 0.5 leave draws from 16384 on without a choice. Weights of 0.7 need no scaling: the first
    // record takes draws up to 22937, as 0.7 * 32768 is about 22937.6, and the second the rest. A
    // weight of 0 is never picked, even by draw 0.
    const struct {
        float first, second;
        int metatype, draw, index;
    } cases[] = {
        {0.5f, 0.5f, omtAttack, 0, 0},
        {0.5f, 0.5f, omtAttack, 16383, 0},
        {0.5f, 0.5f, omtAttack, 16384, 1},
        {0.5f, 0.5f, omtAttack, 32767, 1},
        {0.25f, 0.25f, omtAttack, 16383, 1},
        {0.25f, 0.25f, omtAttack, 16384, -1},
        {0.7f, 0.7f, omtAttack, 22937, 0},
        {0.7f, 0.7f, omtAttack, 22938, 1},
        {0.7f, 0.7f, omtAttack, 32767, 1},
        {0.0f, 1.0f, omtAttack, 0, 1},
        {0.5f, 0.5f, 7, 0, -1},
        {0.5f, 0.5f, omtDefense, 0, -1},
    };
    for (const auto& c : cases) {
        data.objectivetype.list = {MakeObjective("a", c.first), MakeObjective("b", c.second)};
        NextDraw(c.draw);
        EXPECT_EQ(data.objectivetype.GetRandObjectiveIndex(c.metatype), c.index)
            << c.first << " " << c.second << " " << c.metatype << " " << c.draw;
    }
}

TEST_F(StrategicTables, ObjectiveDrawAdvancesTheGeneratorEvenWithoutAChoice)
{
    // A second generator started from the same state and stepped once per expected draw. Equal
    // states prove exactly one draw each, for an empty table and for a metatype without weights.
    // This keeps later random results independent of whether a choice was possible.
    tvk::CRandomLcg expected(RandomState());
    expected.Next();
    EXPECT_EQ(data.objectivetype.GetRandObjectiveIndex(omtAttack), -1);
    EXPECT_EQ(RandomState(), expected.GetState()) << "an empty table";
    data.objectivetype.list = {MakeObjective("a", 1.0f)};
    expected.Next();
    EXPECT_EQ(data.objectivetype.GetRandObjective(7), nullptr);
    EXPECT_EQ(RandomState(), expected.GetState()) << "metatype 7";
}

TEST_F(StrategicTables, NamedObjectivesAndTheReachIndex)
{
    // Both spellings are present because the lookup wants exactly "retreive", at 2, and must pass
    // over "retrieve" at 1. Of the two named "reach" the first, at 3, is remembered.
    const char* const names[] = {"kill_all", "retrieve", "retreive", "reach", "reach", "tutorial"};
    for (const char* name : names) data.objectivetype.list.push_back(MakeObjective(name, 0.0f));
    data.objectivetype.OnLoaded(1);
    // OnLoaded also writes each record's position into the record itself.
    EXPECT_EQ(data.objectivetype.list[5].index, 5);
    EXPECT_EQ(data.objectivetype.reachIndex, 3);
    EXPECT_EQ(data.objectivetype.GetKillAllIndex(), 0);
    EXPECT_EQ(data.objectivetype.GetRetreiveIndex(), 2);
    EXPECT_EQ(data.objectivetype.GetTutorialIndex(), 5);
    EXPECT_EQ(data.objectivetype.GetCaptureIndex(), -1);
    // With every attack weight 0 no running sum exceeds the draw, so there is no objective to
    // return.
    EXPECT_EQ(data.objectivetype.GetRandObjective(omtAttack), nullptr);
}

// `faction` is an index into the faction table, not a side. `full` tells whether `slotType` must
// be among the given slot types or absent from them.
SubPlacepurposestype MakePurpose(const char* name, int faction, bool defensive, bool full, int slotType)
{
    SubPlacepurposestype purpose;
    purpose.name = name;
    purpose.factionIndex = faction;
    purpose.isdefensive = defensive;
    purpose.isslotfull = full;
    purpose.territoryslottypeIndex = slotType;
    return purpose;
}

// Factions: 0 the humans, 1 the ferals.
class PlacePurposes : public StrategicTables {
protected:
    PlacePurposes()
    {
        // The purposes name factions by these two indices while the draws are asked by side. Sides
        // other than these two have no faction here.
        data.faction.list.resize(2);
        data.faction.list[0].side = gsHuman;
        data.faction.list[1].side = gsFerals;
        data.faction.OnLoaded(1);
    }
};

TEST_F(PlacePurposes, CandidatesFitTheSideTheSlotAndTheDefence)
{
    data.placepurposestype.list = {
        MakePurpose("full", 0, true, true, 4),       // 0: wants slot type 4 among the slot types
        MakePurpose("empty", 0, true, false, 4),     // 1: wants it absent
        MakePurpose("attack", 0, false, true, 4),    // 2: never, not defensive
        MakePurpose("feral", 1, true, true, 4),      // 3: the ferals'
        MakePurpose("bad", 7, true, true, 4),        // 4: names no faction
        MakePurpose("negative", -1, true, true, 4),  // 5: likewise
    };
    // For the humans, slot types 1 and 4 leave just purpose 0, and slot type 1 alone leaves
    // purpose 1. A side without a faction, gsVeskaran, may take the purposes of any valid faction:
    // with slot type 4 the candidates are 0 and 3, so an even draw gives 0 and an odd one, such as
    // 32767, gives 3.
    const struct {
        int side;
        std::vector<int> slotTypes;
        int draw;
        int index;
    } cases[] = {
        {gsHuman, {1, 4}, 0, 0}, {gsHuman, {1, 4}, 32767, 0}, {gsHuman, {1}, 5, 1},
        {gsFerals, {4}, 7, 3},   {gsFerals, {2}, 7, -1},      {gsVeskaran, {4}, 0, 0},
        {gsVeskaran, {4}, 1, 3}, {gsVeskaran, {4}, 32767, 3}, {gsVeskaran, {}, 0, 1},
    };
    for (const auto& c : cases) {
        NextDraw(c.draw);
        // Read after NextDraw, which itself changes the state. Unlike the objective draw, this one
        // leaves the generator alone when nothing fits.
        const uint32_t before = RandomState();
        EXPECT_EQ(data.placepurposestype.GetRandomTypeIndex(c.side, c.slotTypes, {}), c.index)
            << c.side << " " << c.draw;
        EXPECT_EQ(RandomState() != before, c.index != -1) << "a draw only when some purpose fits";
    }
}

TEST_F(PlacePurposes, DrawOverThreeCandidatesTakesTheValueModuloThree)
{
    // The candidates are 0, 2 and 3, since "x" is not defensive. 32767 modulo 3 is 1, which picks
    // the second candidate, index 2: the remainder counts candidates, not table entries.
    data.placepurposestype.list = {MakePurpose("a", 0, true, true, 1), MakePurpose("x", 0, false, true, 1),
                                   MakePurpose("b", 0, true, true, 1), MakePurpose("c", 1, true, true, 1)};
    NextDraw(32767);
    EXPECT_EQ(data.placepurposestype.GetRandomTypeIndex(gsRobots, {1}, {}), 2);
    // The first call used up the prepared draw, so it is set again for the variant that returns
    // the record.
    NextDraw(32767);
    const SubPlacepurposestype* purpose = data.placepurposestype.GetRandomType(gsRobots, {1}, {});
    ASSERT_NE(purpose, nullptr);
    EXPECT_STREQ(purpose->name.CStr(), "b");
}

TEST_F(PlacePurposes, NamedPurposesAndFactionBases)
{
    // "Gate" appears twice so that the lookup must give the first, 3. "HumanMainBase" has its own
    // lookup but is not the humans' faction base, which stays -1 below.
    const char* const names[] = {"VeskaranBase",     "FeralMilitary", "FeralScientific", "Gate",
                                 "VorekanRebelBase", "Gate",          "HumanMainBase"};
    for (const char* name : names) data.placepurposestype.list.push_back(MakePurpose(name, 0, true, true, 0));
    data.placepurposestype.OnLoaded(1);
    EXPECT_EQ(data.placepurposestype.GetGateIndex(), 3);
    EXPECT_EQ(data.placepurposestype.GetHumanMainBaseIndex(), 6);
    EXPECT_EQ(data.placepurposestype.GetCaveChitanIndex(), -1);
    EXPECT_EQ(data.placepurposestype.Find("gate"), -1);

    const uint32_t before = RandomState();
    EXPECT_EQ(data.placepurposestype.GetFactionBaseIndex(gsHuman), -1);
    EXPECT_EQ(data.placepurposestype.GetFactionBaseIndex(gsVeskaran), 0);
    EXPECT_EQ(data.placepurposestype.GetFactionBaseIndex(gsRetRebel), 4);
    EXPECT_EQ(data.placepurposestype.GetFactionBaseIndex(gsRetExpedition), -1);
    EXPECT_EQ(RandomState(), before) << "only the ferals draw";
    // The remainder of the draw modulo 100 decides: below 50 gives "FeralMilitary" at 1, otherwise
    // "FeralScientific" at 2. So 149 counts as 49, 199 as 99 and 32767 as 67.
    const struct {
        int draw, index;
    } ferals[] = {{49, 1}, {50, 2}, {149, 1}, {199, 2}, {32767, 2}};
    for (const auto& c : ferals) {
        NextDraw(c.draw);
        EXPECT_EQ(data.placepurposestype.GetFactionBaseIndex(gsFerals), c.index) << c.draw;
    }
}

// `scene` is an index into the scene templates, through which a map gets its place purpose. It may
// be invalid on purpose, and the objectives may repeat.
SubMap MakeMap(const char* name, int scene, std::vector<int> objectives)
{
    SubMap map;
    map.name = name;
    map.scenetemplateIndex = scene;
    for (const int objective : objectives) map.ListOfObjectivetype.push_back({objective, "", 0});
    return map;
}

// Scenes 0 to 3 serve purposes 0 to 3; purpose 0 has the substitutes 2
// (sanction 5), 3 (7) and 2 again (9).
class Maps : public StrategicTables {
protected:
    Maps()
    {
        data.scenetemplate.list.resize(4);
        // Scene i serves purpose i, so a map's scene number can be read as its purpose in the
        // tests below.
        for (int i = 0; i < 4; ++i) data.scenetemplate.list[static_cast<size_t>(i)].placepurposestypeIndex = i;
        data.placepurposestype.list.resize(4);
        // Each entry is the sanction followed by the substitute purpose.
        data.placepurposestype.list[0].ListOfSubstitutes = {{5, 2}, {7, 3}, {9, 2}};
    }
};

TEST_F(Maps, CollectingMapsTakesThePurposeAndItsSubstitutes)
{
    // Objective 1 is wanted for purpose 0. Map 2 serves purpose 1, which is no substitute, map 4
    // lacks the objective and map 5 has no valid scene. "own2" lists the objective twice to show
    // that this does not count it twice.
    data.map.list = {MakeMap("own", 0, {1}),    MakeMap("sub", 2, {4, 1}), MakeMap("other", 1, {1}),
                     MakeMap("sub3", 3, {1}),   MakeMap("noobj", 0, {2}),  MakeMap("badscene", 9, {1}),
                     MakeMap("own2", 0, {1, 1})};
    std::vector<int> indices = {42};
    std::vector<float> sanctions;
    data.map.CollectMapsForObjective(indices, sanctions, 1, 0);
    // The result follows the order of the maps. Map 1 appears twice because purpose 2 is a
    // substitute twice, with sanctions 5 and 9. A map that serves the purpose itself has sanction
    // 0. The two lists run in parallel, and the 42 is replaced.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 3, 6}));
    EXPECT_EQ(sanctions, (std::vector<float>{0.0f, 5.0f, 9.0f, 7.0f, 0.0f}));

    // Substitution works in one direction: purpose 2 stands in for 0, but asking for 2 finds just
    // its own map. Purposes 4 and -1 lie outside the table and find nothing.
    const struct {
        int purpose;
        std::vector<int> indices;
    } cases[] = {{2, {1}}, {1, {2}}, {4, {}}, {-1, {}}};
    for (const auto& c : cases) {
        std::vector<float> none;
        data.map.CollectMapsForObjective(indices, none, 1, c.purpose);
        EXPECT_EQ(indices, c.indices) << c.purpose;
        EXPECT_EQ(none.size(), c.indices.size());
    }
}

TEST_F(Maps, MapWithAnInvalidSceneTemplateServesNoPurpose)
{
    // With four scene templates, 4 is the first index past the end. The objectives still work
    // without a scene: the positions of objective 3 are 0 and 2, replacing the 8, and the count of
    // 3 includes the repetition.
    SubMap map = MakeMap("broken", 4, {3, 1, 3});
    EXPECT_EQ(map.GetSceneTemplate(), nullptr);
    EXPECT_FALSE(map.HasPlacePurpose(0));
    map.scenetemplateIndex = -1;
    EXPECT_FALSE(map.HasPlacePurpose(0));
    EXPECT_TRUE(map.HasObjectiveType(3));
    EXPECT_FALSE(map.HasObjectiveType(2));
    std::vector<int> positions = {8};
    map.FindObjectives(positions, 3);
    EXPECT_EQ(positions, (std::vector<int>{0, 2}));
    EXPECT_EQ(map.GetObjectiveCount(), 3);

    map.scenetemplateIndex = 2;
    // The ground type table is still empty here, so index 1 gives null. After the resize the same
    // call finds the record, so the index is resolved when asked and not stored as a pointer.
    data.scenetemplate.list[2].groundtypeIndex = 1;
    EXPECT_EQ(map.GetSceneTemplate(), &data.scenetemplate.list[2]);
    EXPECT_EQ(map.GetSceneTemplate()->GetGroundType(), nullptr);
    data.groundtype.list.resize(2);
    EXPECT_EQ(map.GetSceneTemplate()->GetGroundType(), &data.groundtype.list[1]);
}

TEST_F(StrategicTables, NamedMaps)
{
    // "Beasts-final" precedes the exact spelling, so a lookup that ignored case would give 1
    // instead of 2.
    data.map.list = {MakeMap("gate_final", 0, {}), MakeMap("Beasts-final", 0, {}), MakeMap("beasts-final", 0, {})};
    EXPECT_EQ(data.map.GetGateFinalIndex(), 0);
    EXPECT_EQ(data.map.GetBeastsFinalIndex(), 2);
    EXPECT_EQ(data.map.GetChitan01Index(), -1);
    // 0.75 and its half 0.375 are exact in binary, so the comparison needs no tolerance.
    data.map.list[0].terraformlevel = 0.75f;
    EXPECT_EQ(data.map.list[0].GetHalfTerraformLevel(), 0.375f);
}

}  // namespace
