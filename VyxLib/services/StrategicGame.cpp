#include "VyxLib/services/StrategicGame.h"

#include <string>

namespace {
CFractions* gFractions = nullptr;
}

CFraction* CFractions::GetFraction(int side)
{
    return side >= 0 && side < gsLast ? &fractions[static_cast<size_t>(side)] : nullptr;
}

void CFraction::AttackTerritory(int territory, int slot)
{
    NoteStandInCall(("fraction.AttackTerritory " + std::to_string(territory) + " " + std::to_string(slot)).c_str());
}

CFractions* GFractions() { return gFractions; }

void SetFractions(CFractions* fractions) { gFractions = fractions; }
