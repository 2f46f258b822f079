#include "VyxLib/state/FractionDirectory.h"

namespace {
IFractionDirectory* gDirectory = nullptr;
}

IFractionDirectory* GFractionDirectory() { return gDirectory; }

void SetFractionDirectory(IFractionDirectory* directory) { gDirectory = directory; }
