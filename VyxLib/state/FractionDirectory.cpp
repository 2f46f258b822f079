/*
 * Holds a single process-wide pointer, so installing a directory replaces the previous one.
 */
#include "VyxLib/state/FractionDirectory.h"

namespace {
IFractionDirectory* gFractionDirectory = nullptr;
}

IFractionDirectory* GFractionDirectory() { return gFractionDirectory; }

void SetFractionDirectory(IFractionDirectory* directory) { gFractionDirectory = directory; }
