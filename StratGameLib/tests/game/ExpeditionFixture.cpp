/*
 * Sets up a game with tables for the sides, research, vehicles and manufacture, and turns those
 * four records into text and back. Saving and loading pass through one shared field list, so the
 * names and their order cannot differ between the two. LoadFields only reads the text; AfterLoad
 * is a separate step that the caller runs next.
 */
#include "StratGameLib/tests/game/ExpeditionFixture.h"

#include "VyxLib/database/RecordArchiveText.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace strat_test {

int SExpeditionFields::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSRecordField;
    return jrx::MDSRecordOf(
        this, flags, archive, "Fields", name, objFlags, MDSRecordField("vehicleList", game.GetVehicleList()),
        jrx::MDSKeptPointerField("fractions", fractions), MDSRecordField("researchManager", game.GetResearchManager()),
        MDSRecordField("manufactureManager", game.GetManufactureManager()));
}

void ExpeditionTest::SetUp()
{
    PlanetTest::SetUp();
    expedition_test::AddExpeditionTables(*GSharedData());
    // The sides take their faction rows when they are built.
    Rebuild();
}

std::string ExpeditionTest::SaveFields(bool withSides)
{
    // A null pointer stands for a save without the sides; the other three records are still
    // written.
    SExpeditionFields fields{*game, withSides ? game->GetFractions() : nullptr};
    std::string text;
    EXPECT_EQ(db::SaveRecordText(fields, text, jrx::kMDSGroup), 0);
    return text;
}

int ExpeditionTest::LoadFields(const std::string& text)
{
    SExpeditionFields fields{*game, game->GetFractions()};
    return db::LoadRecordText(fields, text, jrx::kMDSGroup);
}

void ExpeditionTest::AfterLoad()
{
    game->GetVehicleList().AfterLoad();
    Fractions().AfterLoad();
    game->GetResearchManager().AfterLoad();
    game->GetManufactureManager().AfterLoad();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to, size_t after)
{
    const size_t at = text.find(from, after);
    // With no match the test is marked as failed but goes on, and the text comes back unchanged,
    // since replacing at npos would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace strat_test
