#pragma once
// The distance in border crossings between any two territories, read from
// "Game/Configs/Strategic/TerritoryDistances.txt" or computed from the
// territories' borders at start-up.
//
// File form: root record "CTerritoryDistances" with `width` (INT, the
// territory count) and `dists` (ARRAY of width x width unnamed INT lines);
// the distance from column c to row r is element c + r x width. The matrix
// is symmetric with zeros on the diagonal; -1 means no chain of borders
// joins the two.
#include <vector>

#include "tvk/strings/String.h"

class CTerritoryList;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CVirtualFileSystem;
}

class CTerritoryDistances {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryDistances.txt";

    // Takes the file when it reads and its width is the list's territory
    // count (with width x width distances): true; otherwise computes: false.
    // Silent.
    bool Load(const CTerritoryList& list);
    // A breadth-first search over the borders from every territory; borders
    // that name no territory of the list are passed over.
    void Compute(const CTerritoryList& list);
    // No range check: both indices must lie below `width`.
    int GetDistance(int column, int row) const { return dists[static_cast<size_t>(column + row * width)]; }

    int SaveFile(tvk::CVirtualFileSystem* files = nullptr);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    int width = 0;
    std::vector<int> dists;
};
