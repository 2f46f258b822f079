#pragma once
// The saved form of the player's selection (Selection.h): the record
// "CSelection" with the selected unit ids, the last move order
// ("SMoveToInfo" with its "SFormationInfo" and "SUnitInfo" entries) and the
// saved groups ("SavedSelection"). Unit ids are indices into the unit manager's units,
// -1 for none; ids that name no unit after a load stay where they are, the
// operations that use them skip them. Every vector is replaced on loading;
// nothing here is linked again after a load.
#include <cstdint>
#include <vector>

#include "TactGameLib/units/Selection.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// The members of a selection that its record holds.
struct SSelectionState {
    std::vector<int32_t>& unitsIds;
    SMoveToInfo& lastMoveToInfo;
    std::vector<SavedSelection>& savedSelections;
};

// The record "CSelection" of `state` ("unitsIds", "lastMoveToInfo",
// "savedSelections"), both directions. After loading (also a load that
// failed part way) the selection's and the groups' ids are sorted and
// their duplicates dropped, so that membership can be searched.
int SerializeSelection(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags,
                       const SSelectionState& state);
