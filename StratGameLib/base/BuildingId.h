#pragma once
// SBasePlatBuildingId names one building of the base: the platform's row
// and column in the 5 x 5 array and the building's offset in that
// platform's list. Building records are never removed while a game runs,
// so an id handed out stays valid; -1 in all three means none.
//
// Saved record "SBasePlatBuildingId": "platX", "platY", "buildingOffs"
// (the serializer is beside CStratUnit, StratUnit.cpp).
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

struct SBasePlatBuildingId {
    int platX = -1;
    int platY = -1;
    int buildingOffs = -1;

    bool IsNone() const { return platX == -1 && platY == -1 && buildingOffs == -1; }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    friend bool operator==(const SBasePlatBuildingId&, const SBasePlatBuildingId&) = default;
};
