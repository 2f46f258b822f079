#pragma once
// The script module's tests: the small planet's game (PlanetFixture.h),
// started through the real strategic start-up, with the unit and item
// tables of the unit and item tests added to its database, a shared
// barracks and an item registry; the characters "Rook" and "Mule" and the
// item template "LightArmour" (main hand, off hand and one bag) are added. Lua test scripts (tests/script/lua/) are
// tables of test functions; they report through the module "Test":
//   Test.Check(condition, message)     a failure when the condition is false or nil
//   Test.Equal(actual, expected, text) a failure unless the two are equal (==)
//   Test.Error(function, text)         a failure unless the call raises an
//                                      error whose message contains text
//   Test.Note(text)                    appends to `notes`
//   Test.Describe(member)              the member's inventory, slot by slot
//   Test.LiveItems()                   the items the registry holds
//   Test.StoreCount(template)          the store's count of the template
//   Test.FillZero(string)              puts "a", a zero byte and "b" into a Strat.string
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/tests/geography/PlanetFixture.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"

class CUnitSquad;

namespace strat_test {

class StratScriptTest : public PlanetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the function `function` of the test table that the script
    // `script` (a file name in tests/script/lua) returns; the script's checks
    // and errors become failures of the test.
    void RunLuaTest(const char* script, const char* function);
    // A barracks unit of the character `name` ("Rook" or "Mule", records of
    // the fixture's database); its barracks id.
    int AddCharacterUnit(const char* name);
    // A new squad of the shared barracks with the units, each member in the
    // combat armour of the item world (hands, off hand, double hand, bags).
    CUnitSquad& AddSquad(const std::vector<int>& unitIds);
    // One tick of the game; fails unless the tick count moved on.
    void ExpectTickRuns();

    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CBarracks> barracks;
    std::vector<std::string> failures;
    std::vector<std::string> notes;
};

}  // namespace strat_test
