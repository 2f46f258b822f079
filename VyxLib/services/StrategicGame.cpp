#include "VyxLib/services/StrategicGame.h"

namespace {
CFractions* gFractions = nullptr;
}

CFraction* CFractions::GetFraction(int side)
{
    return side >= 0 && side < gsLast ? &fractions[static_cast<size_t>(side)] : nullptr;
}

CFractions* GFractions() { return gFractions; }

void SetFractions(CFractions* fractions) { gFractions = fractions; }
