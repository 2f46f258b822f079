/*
 * Notes each call and returns a new, empty mesh owned by the caller; the arguments have no effect.
 */
#include "StratGameLib/services/GlobeLines.h"

#include "VyxLib/services/StandInCalls.h"

std::unique_ptr<CLineMesh> BuildRibbon(const SBorderSideStyle&, const CGeoPoint&, const CGeoPoint&, float,
                                       const std::list<CGeoPoint>&, const std::list<CGeoPoint>&, float, float, float)
{
    NoteStandInCall("globe.BuildRibbon");
    return std::make_unique<CLineMesh>();
}
