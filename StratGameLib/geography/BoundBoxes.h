#pragma once
// One longitude/lattitude box per territory, read from
// "Game/Configs/Strategic/TerritoryBoundBoxes.txt" or computed from the
// territories' border points at start-up.
//
// File form: root record "CTerritoryBoundBoxTable" with the field `boxes`,
// an ARRAY of "SAABox2" records (FLT `minX`, `minY`, `maxX`, `maxY`; X is
// the longitude, Y the lattitude, in degrees), one per territory in index
// order.
#include <cfloat>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"

class CTerritoryList;
namespace tvk {
class CVirtualFileSystem;
}

struct SAABox2 {
    // Empty: contains no point until it grows.
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = -FLT_MAX;
    float maxY = -FLT_MAX;

    void Grow(const CGeoPoint& point);
    // Inclusive on every side.
    bool Contains(const CGeoPoint& point) const
    {
        return minX <= point.longitude && point.longitude <= maxX && minY <= point.lattitude && point.lattitude <= maxY;
    }
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

class CTerritoryBoundBoxTable {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryBoundBoxes.txt";

    // Takes the file when it reads with one box per territory of the list:
    // true; otherwise computes: false. Silent.
    bool Load(const CTerritoryList& list);
    // Each territory's box over the points of its borders; a territory
    // without borders gets an empty box.
    void Compute(const CTerritoryList& list);
    // No range check: `index` must name a box.
    bool Contains(const CGeoPoint& point, int index) const { return boxes[static_cast<size_t>(index)].Contains(point); }

    int SaveFile(tvk::CVirtualFileSystem* files = nullptr);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::vector<SAABox2> boxes;
};
