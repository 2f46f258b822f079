/*
 * Builds the anchor names once, in the constructor, then looks up their positions in the anchor
 * model on each Fill and searches them by distance. The names outlast Clear, so Fill can run again
 * for a new scene. Entries without a name, those of the four corner platforms, never become set.
 * Clear leaves old positions in place, so a reader must check `set` before using one.
 */
#include "StratGameLib/basescene/BaseSceneHelpers.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "VyxLib/scene/SceneObject.h"
#include "tvk/report/LogFacility.h"

namespace {

// Rows 0 to 4, columns 0 to 4; null at the corners.
const char* const kPlatAnchors[CBaseSceneHelpers::kPlatsPerSide][CBaseSceneHelpers::kPlatsPerSide] = {
    {nullptr, "k04", "k09", "k14", nullptr}, {"k01", "k05", "k10", "k15", "k19"},
    {"k02", "k06", "k11", "k16", "k20"},     {"k03", "k07", "k12", "k17", "k21"},
    {nullptr, "k08", "k13", "k18", nullptr},
};

// A null node means that the whole model is absent: the entry just stays unset, and Fill's single
// message stands for all of them.
void Place(CBaseSceneHelpers::SEntry& entry, const SceneObject& owner, const jrx::SceneNode* node)
{
    entry.set = node && owner.GetHelperPosition(node, entry.name, entry.position);
    if (!entry.set && node) tvk::LogPrintf("%s: no anchor \"%s\"\n", CBaseSceneHelpers::kModelFile, entry.name);
}

}  // namespace

CBaseSceneHelpers::CBaseSceneHelpers()
{
    for (int p = 0; p < kPlats; ++p) {
        const char* plat = PlatAnchorName(p / kPlatsPerSide, p % kPlatsPerSide);
        if (!plat) continue;
        std::snprintf(entries[p][0].name, sizeof(entries[p][0].name), "%s", plat);
        for (int c = 0; c < kCells; ++c) {
            // Cell 6 of platform (1, 1) has x = 1 and y = 2, so its name is "k05-11": the second
            // digit runs against y.
            const int x = c / kCellsPerSide, y = c % kCellsPerSide;
            std::snprintf(entries[p][1 + c].name, sizeof(entries[p][1 + c].name), "%s-%d%d", plat, x,
                          kCellsPerSide - 1 - y);
        }
    }
}

const char* CBaseSceneHelpers::PlatAnchorName(int platX, int platY) { return kPlatAnchors[platX][platY]; }

void CBaseSceneHelpers::Fill(SceneObject& owner)
{
    Clear();
    anchorNode = owner.AddModelFromFiles(nullptr, nullptr, kModelFile, nullptr, nullptr, "Helpers", nullptr, 0, false);
    if (!anchorNode) tvk::LogPrintf("%s: the base's anchor model does not load\n", kModelFile);
    for (auto& plat : entries)
        for (SEntry& entry : plat)
            if (entry.name[0]) Place(entry, owner, anchorNode);
}

void CBaseSceneHelpers::Clear()
{
    anchorNode = nullptr;
    for (auto& plat : entries)
        for (SEntry& entry : plat) entry.set = false;
}

// Compares squared lengths and takes one root at the end. On a tie the earlier cell stays. A
// platform whose own anchor is unset is passed over, even where its cells are set.
CBaseSceneHelpers::SNearest CBaseSceneHelpers::FindNearestCell(const jrx::SVec3& point) const
{
    SNearest nearest;
    float best = std::numeric_limits<float>::infinity();
    for (int p = 0; p < kPlats; ++p)
        for (int c = 0; c < kCells && entries[p][0].set; ++c) {
            const SEntry& cell = entries[p][1 + c];
            if (!cell.set) continue;
            const float d = (cell.position - point).LengthSq();
            if (d >= best) continue;
            best = d;
            nearest = {true, p / kPlatsPerSide, p % kPlatsPerSide, c / kCellsPerSide, c % kCellsPerSide, 0.0f};
        }
    if (nearest.found) nearest.distance = std::sqrt(best);
    return nearest;
}
