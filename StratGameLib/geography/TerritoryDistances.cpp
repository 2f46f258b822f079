#include "StratGameLib/geography/TerritoryDistances.h"

#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The territories across each territory's resolved borders.
std::vector<std::vector<int>> Neighbours(const CTerritoryList& list)
{
    const size_t count = list.territories.size();
    std::vector<std::vector<int>> neighbours(count);
    for (size_t i = 0; i < count; ++i) {
        for (const CTerritoryBorder* border : list.territories[i].borderList) {
            if (!border || !border->IsResolved()) continue;
            const unsigned other = border->GetSecondTerritoryIndex(static_cast<unsigned>(i));
            if (other < count && other != i) neighbours[i].push_back(static_cast<int>(other));
        }
    }
    return neighbours;
}

}  // namespace

bool CTerritoryDistances::Load(const CTerritoryList& list)
{
    CTerritoryDistances read;
    const size_t count = list.territories.size();
    if (ReadPlanetFile(read, kFile) == 0 && read.width >= 0 && static_cast<size_t>(read.width) == count &&
        read.dists.size() == count * count) {
        *this = std::move(read);
        return true;
    }
    Compute(list);
    return false;
}

void CTerritoryDistances::Compute(const CTerritoryList& list)
{
    const std::vector<std::vector<int>> neighbours = Neighbours(list);
    width = static_cast<int>(neighbours.size());
    dists.assign(neighbours.size() * neighbours.size(), -1);
    std::vector<int> queue;
    for (int from = 0; from < width; ++from) {
        int* row = &dists[static_cast<size_t>(from * width)];
        row[from] = 0;
        queue.assign(1, from);
        for (size_t next = 0; next < queue.size(); ++next) {
            const int current = queue[next];
            for (const int other : neighbours[static_cast<size_t>(current)]) {
                if (row[other] >= 0) continue;
                row[other] = row[current] + 1;
                queue.push_back(other);
            }
        }
    }
}

int CTerritoryDistances::SaveFile(tvk::CVirtualFileSystem* files) { return SavePlanetFile(*this, kFile, files); }

int CTerritoryDistances::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CTerritoryDistances", fieldName, groupMask, jrx::MDSField("width", width),
                          jrx::MDSField("dists", dists, true));
}
