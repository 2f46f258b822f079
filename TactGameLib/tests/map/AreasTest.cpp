// The map areas on the battle fixture's grid: the area file through the one
// serializer, the manager's index, the queries, the stand-field searches,
// the markers' slots and the "Id" property.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace battletest {
namespace {

// The text of the manager's record, CR LF line ends made LF.
std::string SaveText(AreasManager& areas)
{
    jrx::CMemSaveStream stream(false);
    {
        // The inner scope ends the archive before the stream's buffer is read, so the text is
        // taken after the archive has finished with the stream.
        jrx::CMDSArchive archive(&stream);
        EXPECT_EQ(areas.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), kAreaRecordFlags), 0);
    }
    std::string text(stream.GetBuffer(), static_cast<size_t>(stream.GetSize()));
    std::erase(text, '\r');
    return text;
}

int LoadText(AreasManager& areas, const std::string& text)
{
    // Areas added or loaded earlier are dropped first, so references to them must not be used
    // after this call. The result of Serialize is passed on, 0 meaning success.
    areas.Clear();
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    return areas.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), kAreaRecordFlags);
}

std::unique_ptr<CArea> MakeArea(const std::string& id, std::vector<SFieldId> fields)
{
    auto area = std::make_unique<CArea>();
    area->SetId(id);
    area->SetFieldIds(std::move(fields));
    return area;
}

// The field record of (x, y) on floor 0 of the fixture's flat grid. The text
// indents by two columns a level, with a tab for every full 8 columns
// beyond 8.
std::string FieldText(int x, int y)
{
    // A tab stands for the first 8 columns, so ten columns are a tab and two blanks. The position
    // is the centre of the field: for (1, 2) that is 75 125 0.
    const std::string at8 = "        ", at10 = "\t  ", at12 = "\t    ";
    return at8 + "Field RECORD\n" + at10 + "id SFieldId RECORD\n" + at12 + "x INT " + std::to_string(x) + "\n" + at12 +
           "y INT " + std::to_string(y) + "\n" + at12 + "posInList INT 0\n" + at10 + "END_OF_SFieldId\n" + at10 +
           "pos " + std::to_string(x * 50 + 25) + " " + std::to_string(y * 50 + 25) + " 0\n" + at8 + "END_OF_Field\n";
}

// The list says 3 although the test adds four ids: the one naming no field is left out, and the
// doubled (1, 2) is written twice.
const std::string kGolden =
    "AreasManager RECORD\n"
    "  areas PARRAY 2\n"
    "    PTR 1\n"
    "    Area RECORD\n"
    "      id STR \"entry\"\n"
    "      fields ARRAY 3\n" +
    FieldText(1, 2) + FieldText(1, 2) + FieldText(3, 1) +
    "      END_OF_fields\n"
    "      marked BOOL FALSE\n"
    "    END_OF_Area\n"
    "    PTR 1\n"
    "    Area RECORD\n"
    "      id STR \"empty\"\n"
    "      fields ARRAY 0\n"
    "      END_OF_fields\n"
    "      marked BOOL TRUE\n"
    "    END_OF_Area\n"
    "  END_OF_areas\n"
    "END_OF_AreasManager\n";

class Areas : public Battle {
protected:
    AreasManager& Manager() { return *TactGame::GetAreasMng(); }
    Field& At(int x, int y) { return maptest::At(*game->GetFieldMng(), x, y); }
    // The field can no longer take a unit of shape 0.
    void Occupy(int x, int y) { At(x, y).passWord[0] &= static_cast<uint16_t>(~Field::kStandBit); }
    // A search that found nothing gives a default id, so a test comparing ids fails with a message
    // instead of following a null pointer.
    SFieldId IdOf(const Field* field) const { return field ? game->GetFieldMng()->GetId(*field) : SFieldId{}; }
};

TEST_F(Areas, TheAreaFileRoundTripsAsItsTextAndDropsIdsNamingNoField)
{
    // Written in any order, sorted; (99, 0, 0) names no field and is not saved.
    Manager().AddArea(MakeArea("entry", {{3, 1, 0}, {1, 2, 0}, {99, 0, 0}, {1, 2, 0}}));
    Manager().AddArea(MakeArea("empty", {})).SetMarked(true);
    EXPECT_EQ(SaveText(Manager()), kGolden);
    EXPECT_EQ(Manager().GetAreaAt(0)->GetFieldCount(), 4) << "the save leaves the area's own list alone";

    // A second manager takes the text, so nothing of the areas added above can make the checks
    // pass. Saving it again must give the same text, with the order and the doubled field kept.
    AreasManager loaded;
    ASSERT_EQ(LoadText(loaded, kGolden), 0);
    ASSERT_EQ(loaded.GetAreaCount(), 2);
    const CArea& entry = *loaded.GetEntryArea();
    EXPECT_EQ(entry.GetFieldIds(), (std::vector<SFieldId>{{1, 2, 0}, {1, 2, 0}, {3, 1, 0}})) << "twice stays twice";
    EXPECT_EQ(entry.index, 0);
    EXPECT_TRUE(loaded.GetArea("empty")->IsMarked());
    EXPECT_EQ(loaded.GetArea("empty")->index, 1);
    tvk::CString id;
    EXPECT_TRUE(loaded.GetAreaAt(0)->GetText("Id", id));
    EXPECT_EQ(std::string(id.CStr()), "entry") << "the property copy follows the loaded id";
    EXPECT_EQ(SaveText(loaded), kGolden);
}

TEST_F(Areas, TheFileIsReadWithMovedMembersAndUnknownOnesSkipped)
{
    // The fields come before the id and y before x, so members must be found by name. The position
    // 1 2 3 does not belong to field (2, 4), and the result shows that the id alone decides.
    const std::string text =
        "AreasManager RECORD\n"
        " areas PARRAY 1\n"
        "  PTR 1\n"
        "  Area RECORD\n"
        "   fields ARRAY 1\n"
        "    Field RECORD id SFieldId RECORD y INT 4 x INT 2 posInList INT 0 END_OF_SFieldId pos 1 2 3 "
        "END_OF_Field\n"
        "   END_OF_fields\n"
        "   unknown INT 5\n"
        "   id STR \"patrol\"\n"
        "   marked BOOL TRUE\n"
        "  END_OF_Area\n"
        " END_OF_areas\n"
        "END_OF_AreasManager\n";
    files.files["maps/test.arm"].assign(text.begin(), text.end());
    ASSERT_EQ(Manager().LoadAreaFile("maps/test.arm"), 0);
    const CArea* patrol = Manager().GetArea("patrol");
    ASSERT_NE(patrol, nullptr);
    EXPECT_TRUE(patrol->IsMarked());
    EXPECT_EQ(patrol->GetFieldIds(), (std::vector<SFieldId>{{2, 4, 0}}));
    EXPECT_TRUE(patrol->GetMarkers().empty()) << "loading makes no markers";

    // The area loaded just before must be gone even though this file does not exist, so a failed
    // load does not leave the old areas in place.
    EXPECT_EQ(Manager().LoadAreaFile("maps/missing.arm"), -1);
    EXPECT_EQ(Manager().GetAreaCount(), 0) << "the load clears first";
}

TEST_F(Areas, DamagedFilesKeepTheAreasReadBeforeTheFaultWithoutAnIndex)
{
    // The record has no marked line, and the first case still loads with result 0, so that member
    // may be missing.
    const std::string area = "PTR 1 Area RECORD id STR \"a\" fields ARRAY 0 END_OF_fields END_OF_Area ";
    struct SCase {
        const char* name;
        std::string text;
        int result;
        int areas;
        bool indexed;
    };
    // Null entries leave no gap: three pointers of which two are null give one area. After a fault
    // the areas read completely stay in the list, but the half-read one does not, and looking up
    // by id finds nothing because the index was not built.
    const SCase cases[] = {
        {"PTR 0 is dropped",
         "AreasManager RECORD areas PARRAY 3 PTR 0 " + area + "PTR 0 END_OF_areas END_OF_AreasManager", 0, 1, true},
        {"a damaged second area", "AreasManager RECORD areas PARRAY 2 " + area + "PTR 1 Area RECORD id INT 3", -6, 1,
         false},
        {"a null entry before the fault", "AreasManager RECORD areas PARRAY 3 PTR 0 " + area + "PTR 7", -2, 1, false},
        {"wrong record", "AreaManager RECORD", -2, 0, false},
        {"no RECORD", "AreasManager", -5, 0, false},
        {"empty", "", -2, 0, false},
        {"wrong closing line", "AreasManager RECORD areas PARRAY 0 END_OF_areas END_OF_Areas", -2, 0, false},
    };
    for (const SCase& c : cases) {
        files.files["maps/bad.arm"].assign(c.text.begin(), c.text.end());
        EXPECT_EQ(Manager().LoadAreaFile("maps/bad.arm"), c.result) << c.name;
        EXPECT_EQ(Manager().GetAreaCount(), c.areas) << c.name;
        for (int i = 0; i < Manager().GetAreaCount(); ++i) EXPECT_NE(Manager().GetAreaAt(i), nullptr) << c.name;
        EXPECT_EQ(Manager().GetArea("a") != nullptr, c.indexed) << c.name;
    }
}

TEST_F(Areas, TheFirstOfTwoAreasWithOneIdWinsAndNoEntryMeansNone)
{
    // The reference is kept to compare addresses, which tells the twins apart while both are in
    // the manager. After the reload it is of no use, so the last check goes by the fields.
    CArea& first = Manager().AddArea(MakeArea("twin", {{0, 0, 0}}));
    Manager().AddArea(MakeArea("twin", {{1, 1, 0}}));
    EXPECT_EQ(Manager().GetArea("twin"), &first);
    EXPECT_EQ(Manager().GetArea("Twin"), nullptr);
    EXPECT_EQ(Manager().GetEntryArea(), nullptr);
    const std::string text = SaveText(Manager());
    ASSERT_EQ(LoadText(Manager(), text), 0);
    EXPECT_EQ(Manager().GetArea("twin")->GetFieldIds(), (std::vector<SFieldId>{{0, 0, 0}}));
}

TEST_F(Areas, AnAreaWithoutFieldsAnswersNothing)
{
    const CArea& area = Manager().AddArea(MakeArea("none", {}));
    const TactUnit& unit = AddPlayerUnit();
    // Filled with other numbers first, so the zeros afterwards show that the failing call really
    // wrote to it.
    jrx::SVec3 centre{1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(area.GetCenter(centre));
    EXPECT_EQ(centre, (jrx::SVec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(area.GetRandomField(), nullptr);
    EXPECT_EQ(area.FindStandField(unit, true), nullptr);
    EXPECT_EQ(area.FindStandField(unit, false), nullptr);
    EXPECT_EQ(area.FindNearestStandField(unit), nullptr);
    EXPECT_FALSE(area.ContainsField({0, 0, 0}));
    EXPECT_FALSE(area.ContainsAnyCoveredField(&At(2, 2), 0));
    EXPECT_FALSE(area.ContainsAllCoveredFields(&At(2, 2), 0)) << "the footprint lies outside it";
}

TEST_F(Areas, QueriesSkipIdsNamingNoField)
{
    // The third id is on a floor the flat grid does not have. It adds nothing to the sum but still
    // counts in the divisor: x is 250 / 3, about 83.3, and y is 150 / 3 = 50.
    const CArea& area = Manager().AddArea(MakeArea("a", {{1, 1, 0}, {3, 1, 0}, {1, 1, 5}}));
    jrx::SVec3 centre;
    ASSERT_TRUE(area.GetCenter(centre));
    EXPECT_FLOAT_EQ(centre.x, (75.0f + 175.0f) / 3.0f) << "an id naming no field counts as the origin";
    EXPECT_FLOAT_EQ(centre.y, (75.0f + 75.0f) / 3.0f);
    EXPECT_TRUE(area.ContainsField({3, 1, 0}));
    EXPECT_FALSE(area.ContainsField({3, 1, 1}));
    // A draw may hit the id without a field and then gives null, which is allowed. What must not
    // happen in any of the 30 draws is a field from outside the area.
    for (int draw = 0; draw < 30; ++draw) {
        const Field* field = area.GetRandomField();
        if (field) {
            EXPECT_TRUE(area.ContainsField(IdOf(field)));
        }
    }
    EXPECT_FALSE(area.ContainsAnyCoveredField(nullptr, 0));
    EXPECT_FALSE(area.ContainsAnyCoveredField(&At(1, 1), 99)) << "an unknown shape";
    EXPECT_TRUE(area.ContainsAnyCoveredField(&At(1, 1), 0));
    EXPECT_FALSE(area.ContainsAllCoveredFields(&At(1, 1), 0)) << "a 2 x 2 footprint leaves the area";
}

TEST_F(Areas, StandFieldsAreOwnFieldsWhereTheUnitMayStand)
{
    const CArea& area = Manager().AddArea(MakeArea("a", {{2, 2, 0}, {5, 5, 0}}));
    const TactUnit& unit = AddPlayerUnit();
    Occupy(2, 2);
    // Repeated so that a search that picks at random has several chances to return the taken field
    // by mistake.
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(IdOf(area.FindStandField(unit, false)), (SFieldId{5, 5, 0}));
    EXPECT_EQ(area.FindStandField(unit, true), nullptr) << "the footprint leaves the area";
    AddPlayerUnit(5, 5);
    EXPECT_EQ(area.FindStandField(unit, false), nullptr) << "another unit stands there";
}

TEST_F(Areas, TheNearestStandFieldIsFoundByLinkCountOwnFieldsFirst)
{
    const CArea& area = Manager().AddArea(MakeArea("a", {{2, 2, 0}, {2, 3, 0}}));
    const TactUnit& unit = AddPlayerUnit();
    // Both own fields have x = 2 and both are free, so the check leaves open which of them is
    // returned.
    EXPECT_EQ(IdOf(area.FindNearestStandField(unit)).x, 2) << "an own free field first";
    // Every own field and every field one link away is taken but (1, 4),
    // the north-west neighbour of the second own field; (4, 2), two links
    // away, is free too.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 4; ++y)
            if (!(x == 1 && y == 4)) Occupy(x, y);
    // A mark left over from elsewhere, on a field far from the area. The search has to clear the
    // whole grid and not merely the fields it visited.
    At(0, 0).mark = 7;
    EXPECT_EQ(IdOf(area.FindNearestStandField(unit)), (SFieldId{1, 4, 0}));
    for (const Field& field : game->GetFieldMng()->Cells()) EXPECT_EQ(field.mark, 0) << "every mark cleared";
}

TEST_F(Areas, TheNearestFieldSearchGivesUpAfterMaxOfThreeNAndAHundredFields)
{
    // The grid is built anew, so the pass words have to be computed again before a unit or a
    // search uses them.
    maptest::BuildFlat(*game->GetFieldMng(), 20, 20);
    game->GetShapeMng()->ComputePassWords();
    const TactUnit& unit = AddPlayerUnit();
    const CArea& corner = Manager().AddArea(MakeArea("corner", {{0, 0, 0}}));
    // Every field is taken but (x, y).
    auto onlyFree = [&](int x, int y) {
        // The chosen field gets its bit back and the others lose theirs, so the lambda can be
        // called repeatedly without restoring the grid in between.
        for (Field& field : game->GetFieldMng()->Cells())
            if (field.x == x && field.y == y)
                field.passWord[0] |= Field::kStandBit;
            else
                Occupy(field.x, field.y);
    };
    // From the corner the fields of ring r (Chebyshev distance) are taken
    // after all of the rings inside it: rings 0 to 9 are the first 100.
    struct SCase {
        int freeX, freeY;
        bool found;
    };
    // Rings 0 to 9 form a square of 10 x 10 fields. Field (9, 9) is in its far corner and is still
    // reached; (10, 0) and (0, 10) belong to ring 10 and come after the hundredth field.
    for (const SCase c : {SCase{9, 9, true}, SCase{10, 0, false}, SCase{0, 10, false}}) {
        onlyFree(c.freeX, c.freeY);
        EXPECT_EQ(corner.FindNearestStandField(unit) != nullptr, c.found) << c.freeX << ", " << c.freeY;
    }
    // 40 own fields in rows 0 and 1 raise the limit to 120 taken fields:
    // rows 2 to 4 are the next 60, row 5 the 20 after them.
    std::vector<SFieldId> rows;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 2; ++y) rows.push_back({x, y, 0});
    const CArea& wide = Manager().AddArea(MakeArea("wide", rows));
    onlyFree(19, 5);
    EXPECT_EQ(IdOf(wide.FindNearestStandField(unit)), (SFieldId{19, 5, 0}));
    // The 40 own fields, rows 2 to 4 and row 5 use up 40 + 60 + 20 = 120 fields, so row 6 would
    // begin with the 121st.
    onlyFree(0, 6);
    EXPECT_EQ(wide.FindNearestStandField(unit), nullptr);
}

TEST_F(Areas, MarkingTwiceMakesOneSetOfMarkerSlots)
{
    // One id is doubled and one names no field, yet each entry of the list has its slot, hence 3.
    CArea& area = Manager().AddArea(MakeArea("a", {{1, 1, 0}, {1, 1, 0}, {9, 9, 9}}));
    area.SetMarked(false);
    EXPECT_TRUE(area.GetMarkers().empty()) << "unmarking an unmarked area does nothing";
    area.SetMarked(true);
    area.SetMarked(true);
    EXPECT_EQ(area.GetMarkers().size(), 3u) << "one slot a field, twice listed fields twice";
    area.SetMarked(false);
    EXPECT_TRUE(area.GetMarkers().empty());
    area.SetMarked(true);
    // The area is cleared while still marked. The one added afterwards has the same index and must
    // not take over the old markers.
    Manager().Clear();
    Manager().AddArea(MakeArea("b", {{2, 2, 0}}));
    EXPECT_TRUE(Manager().GetAreaAt(0)->GetMarkers().empty());
}

TEST_F(Areas, ALoadedBattleShowsTheMarkersOfMarkedAreas)
{
    CArea& marked = Manager().AddArea(MakeArea("m", {{1, 1, 0}, {2, 2, 0}}));
    Manager().AddArea(MakeArea("u", {{1, 1, 0}}));
    const std::string text = [&] {
        marked.SetMarked(true);
        return SaveText(Manager());
    }();
    ASSERT_EQ(LoadText(Manager(), text), 0);
    // Loading restores the mark without making markers, so they appear with this call. The old
    // reference is not used here, since LoadText cleared the manager it came from.
    game->OnLoaded();
    EXPECT_EQ(Manager().GetArea("m")->GetMarkers().size(), 2u);
    EXPECT_TRUE(Manager().GetArea("u")->GetMarkers().empty());
}

TEST_F(Areas, TheIdPropertyIsOneReadableAndWritableString)
{
    CArea& area = Manager().AddArea(MakeArea("old", {}));
    tvk::CString text;
    EXPECT_TRUE(area.GetText("Id", text));
    EXPECT_EQ(std::string(text.CStr()), "old");
    // Writing the property has to change the id itself and not merely a copy, so both ways of
    // reading are checked afterwards.
    EXPECT_TRUE(area.SetText("Id", "new"));
    EXPECT_EQ(area.GetId(), "new");
    EXPECT_TRUE(area.GetText("Id", text));
    EXPECT_EQ(std::string(text.CStr()), "new");
    EXPECT_FALSE(area.SetText("Name", "x")) << "no other property";
    EXPECT_FALSE(area.GetText("id", text)) << "names match exactly";
    EXPECT_TRUE(area.IsKindOf("CArea"));
    EXPECT_TRUE(area.IsKindOf("CBasicObject"));
    EXPECT_FALSE(area.IsKindOf("CStreamableObjectExt"));
    EXPECT_TRUE(area.IsA("CArea"));
}

}  // namespace
}  // namespace battletest
