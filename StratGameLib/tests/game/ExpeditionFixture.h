#pragma once
// The small planet with the tables that the records of the sides, research,
// vehicles and manufacture index (ExpeditionTables.h).
#include <string>

#include "StratGameLib/tests/game/ExpeditionTables.h"
#include "StratGameLib/tests/geography/PlanetFixture.h"

namespace strat_test {

// The strategic root's fields of these records, in the root's order:
// "vehicleList", "fractions" (a keeping pointer field), "researchManager",
// "manufactureManager".
struct SExpeditionFields {
    CStratGame& game;
    CFractions* fractions;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

class ExpeditionTest : public PlanetTest {
protected:
    static constexpr int kTechnologies = expedition_test::kTechnologies;
    static constexpr int kManufacturedItem = expedition_test::kManufacturedItem;

    void SetUp() override;

    CFractions& Fractions() { return *game->GetFractions(); }
    // The fields of the game; without its sides with `withSides` false.
    std::string SaveFields(bool withSides = true);
    int LoadFields(const std::string& text);
    // The checks the root runs once the whole strategic record is read.
    void AfterLoad();
};

// `text` with the first `from` after `after` replaced by `to`; fails the
// test when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to, size_t after = 0);

}  // namespace strat_test
