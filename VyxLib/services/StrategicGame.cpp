#include "VyxLib/services/StrategicGame.h"

#include <string>

namespace {
CFractions* gFractions = nullptr;
}

CFractions::CFractions()
{
    // The array position is the side number, which GetFraction relies on.
    for (size_t side = 0; side < fractions.size(); ++side) fractions[side].side = static_cast<int>(side);
}

CFraction* CFractions::GetFraction(int side)
{
    // Sides 0 to 9 give a fraction; -1 and 10 give null.
    return side >= 0 && side < gsLast ? &fractions[static_cast<size_t>(side)] : nullptr;
}

void CFraction::AttackTerritory(int territory, int slot)
{
    NoteStandInCall(("fraction.AttackTerritory " + std::to_string(territory) + " " + std::to_string(slot)).c_str());
}

CFractions* GFractions() { return gFractions; }

void SetFractions(CFractions* fractions) { gFractions = fractions; }

// Notes the fraction's own side, whereas SideDefeated notes the side it is told about.
void CFraction::LoseWar() { NoteStandInCall(("fraction.LoseWar " + std::to_string(side)).c_str()); }

void CFraction::SideDefeated(int defeated)
{
    NoteStandInCall(("fraction.SideDefeated " + std::to_string(defeated)).c_str());
}

void CFraction::CreateGateDefenseMission(int territory)
{
    NoteStandInCall(("fraction.CreateGateDefenseMission " + std::to_string(territory)).c_str());
}
