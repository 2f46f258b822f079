/*
 * Builds one box per territory, either from the planet file or from the border points, and reads
 * and writes the table as a record. Load prefers the file and falls back to Compute, so the table
 * matches the territory list after either way.
 */
#include "StratGameLib/geography/BoundBoxes.h"

#include <algorithm>

#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "jrxkit/core/streams/MDSRecord.h"

// An empty box starts with its limits reversed, so the first point sets all four: (10, 20) gives
// 10 to 10 and 20 to 20, and (12, 18) then widens it to 10 to 12 and 18 to 20.
void SAABox2::Grow(const CGeoPoint& point)
{
    minX = std::min(minX, point.longitude);
    minY = std::min(minY, point.lattitude);
    maxX = std::max(maxX, point.longitude);
    maxY = std::max(maxY, point.lattitude);
}

int SAABox2::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SAABox2", fieldName, groupMask, jrx::MDSField("minX", minX),
                          jrx::MDSField("minY", minY), jrx::MDSField("maxX", maxX), jrx::MDSField("maxY", maxY));
}

bool CTerritoryBoundBoxTable::Load(const CTerritoryList& list)
{
    // Reading goes into a separate table, so a failed read or a wrong box count leaves nothing
    // half-read in `boxes`.
    CTerritoryBoundBoxTable read;
    if (ReadPlanetFile(read, kFile) == 0 && read.boxes.size() == list.territories.size()) {
        boxes.swap(read.boxes);
        return true;
    }
    Compute(list);
    return false;
}

void CTerritoryBoundBoxTable::Compute(const CTerritoryList& list)
{
    boxes.clear();
    for (const CTerritory& territory : list.territories) {
        // Added before the borders are looked at, so a territory without any still takes its place
        // and the later indices stay right.
        SAABox2& box = boxes.emplace_back();
        for (const CTerritoryBorder* border : territory.borderList)
            if (border)
                for (const CTerritoryBorderPoint& point : border->points) box.Grow(point.position);
    }
}

int CTerritoryBoundBoxTable::SaveFile(tvk::CVirtualFileSystem* files) { return SavePlanetFile(*this, kFile, files); }

int CTerritoryBoundBoxTable::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                       int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CTerritoryBoundBoxTable", fieldName, groupMask,
                          jrx::MDSField("boxes", boxes, true));
}
