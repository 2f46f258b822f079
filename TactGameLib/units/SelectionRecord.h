#pragma once
// The saved form of the player's selection: the record "CSelection" with
// the selected unit ids, the last move order ("SMoveToInfo" with its
// "SFormationInfo" and "SUnitInfo" entries) and the saved groups
// ("SavedSelection"). Unit ids are indices into the unit manager's units,
// -1 for none; ids that name no unit after a load stay where they are, the
// operations that use them skip them. Every vector is replaced on loading;
// nothing here is linked again after a load.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// Each record returns 0 at once without the group 2 in `objFlags`.
struct SUnitInfo {
    int32_t unitId = -1;
    int32_t planResult = 4;  // 0 or 5 planned, 4 no place found

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

struct SFormationInfo {
    bool moveInFormation = false;
    int32_t formationAngle = 0;  // whole degrees about the target
    bool adjustSpeed = false;
    int32_t mainUnitId = -1;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

// The last move order: written "targetField", "targetIsDoor", "doorId",
// "dirVec", "formationInfo", "unitInfos".
struct SMoveToInfo {
    std::vector<SUnitInfo> unitInfos;
    SFieldId targetField;
    bool targetIsDoor = false;
    int32_t doorId = -1;
    SFormationInfo formationInfo;
    // Set by formation moves only; zero until the first one.
    jrx::SVec3 dirVec{0.0f, 0.0f, 0.0f};

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

struct SavedSelection {
    bool isValid = false;
    int32_t mainUnitId = -1;
    std::vector<int32_t> unitsIds;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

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
