#pragma once
// The script tests' battle: the test battle of BattleFixture.h with a
// barracks for the units scripts create, the named database rows the
// creating functions look up (ScriptWorld.h's AddScriptRows without the
// squad templates, which tests add), map areas built from field lists, and Eval,
// which runs a Lua expression through the battle's own script state.
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/squads/Barracks.h"

class CArea;
class ScriptManager;

namespace scripttest {

// What `expression` gives in the scripts' state, as text: "nil", "none"
// (no value at all), "true"/"false", a number or 'text'; "error" when the
// chunk fails.
std::string EvalIn(ScriptManager& scripts, const std::string& expression);
struct SCase {
    const char* call;
    const char* result;
};
// Evaluates each expression and expects its result.
void ExpectAllIn(ScriptManager& scripts, std::initializer_list<SCase> cases);

class ScriptBattle : public battletest::Battle {
protected:
    void SetUp() override;
    void TearDown() override;

    // EvalIn and ExpectAllIn on the battle's state.
    std::string Eval(const std::string& expression);
    void ExpectAll(std::initializer_list<SCase> cases);

    CArea& AddArea(const std::string& id, std::vector<SFieldId> fields);
    // The items the registry holds.
    int LiveItems() const;

    std::unique_ptr<CBarracks> barracks;
};

}  // namespace scripttest
