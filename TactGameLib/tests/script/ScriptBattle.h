#pragma once
// The script tests' battle: the test battle of BattleFixture.h with a
// barracks for the units scripts create, the database rows the creating
// functions look up (characters, enemy units, factions, squad types and
// squad templates, all named), map areas built from field lists, and Eval,
// which runs a Lua expression through the battle's own script state.
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "VyxLib/squads/Barracks.h"

class CArea;

namespace scripttest {

class ScriptBattle : public battletest::Battle {
protected:
    void SetUp() override;
    void TearDown() override;

    // What `expression` gives, as text: "nil", "none" (no value at all),
    // "true"/"false", a number or 'text'; "error" when the chunk fails.
    std::string Eval(const std::string& expression);
    // Evaluates each expression and expects its result.
    struct SCase {
        const char* call;
        const char* result;
    };
    void ExpectAll(std::initializer_list<SCase> cases);
    lua_State* L() const;

    CArea& AddArea(const std::string& id, std::vector<SFieldId> fields);
    // The items the registry holds.
    int LiveItems() const;

    std::unique_ptr<CBarracks> barracks;
};

}  // namespace scripttest
