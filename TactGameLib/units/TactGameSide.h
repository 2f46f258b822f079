#pragma once
// One side of a battle (save record "CTactGameSide"): its id (its index in
// the side manager's list), its name and its relation towards every side,
// entry i towards the side with id i. Owned by CTactGameSideMng.
#include <cstdint>
#include <string>
#include <vector>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CTactGameSide {
public:
    CTactGameSide() = default;
    CTactGameSide(int32_t sideId, std::string name) : id(sideId), stringId(std::move(name)) {}

    // This side's relation towards `other`; kRelationUnknown when `other`
    // is null, its id lies outside this side's relations or the entry is
    // no relation code (a damaged save).
    int32_t GetRelation(const CTactGameSide* other) const;
    // This side's entry towards `other` only; nothing when `other` is null
    // or its id lies outside the relations.
    void SetRelation(const CTactGameSide* other, int32_t relation);

    // The record "CTactGameSide": "id", "stringId", "relations" (replaced).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    int32_t id = -1;
    std::string stringId;
    std::vector<int32_t> relations;
};
