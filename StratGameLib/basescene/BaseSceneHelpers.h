#pragma once
// CBaseSceneHelpers: where the base scene puts things. The anchor model
// "Game/Models/Strategic/strat_helpers.txt" names one helper per platform
// ("k01" to "k21"; the four corner platforms have none) and one per cell of
// such a platform: the platform's name, "-", the digit x and the digit
// 3 - y. Fill reads them once per scene; an anchor the model lacks is
// reported once with the model's file name and stays unset, so that
// nothing is ever placed at an unset position. Main thread only.
#include "jrxkit/core/math/Vector.h"

class SceneObject;

namespace jrx {
class SceneNode;
}

class CBaseSceneHelpers {
public:
    static constexpr int kPlatsPerSide = 5;
    static constexpr int kPlats = kPlatsPerSide * kPlatsPerSide;
    static constexpr int kCellsPerSide = 4;
    static constexpr int kCells = kCellsPerSide * kCellsPerSide;
    static constexpr const char* kModelFile = "Game/Models/Strategic/strat_helpers.txt";

    // One anchor: its helper name ("" for none), whether the model has it
    // and its position in the scene.
    struct SEntry {
        char name[8] = {};
        bool set = false;
        jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    };

    // The nearest cell anchor to a point (platform row and column, cell,
    // distance) of the platforms whose anchor is set; `found` false when
    // there is none.
    struct SNearest {
        bool found = false;
        int platX = 0;
        int platY = 0;
        int cellX = 0;
        int cellY = 0;
        float distance = 0.0f;
    };

    CBaseSceneHelpers();

    // Loads the anchor model into `owner`'s scene as the node "Helpers"
    // and fills every entry from it (all unset when the model does not
    // load). Replaces the anchors of an earlier Fill.
    void Fill(SceneObject& owner);
    // Forgets the anchor node (the scene deletes it) and unsets every entry.
    void Clear();

    // The anchor name of platform (row, column): null for a corner.
    static const char* PlatAnchorName(int platX, int platY);
    const SEntry& Plat(int platX, int platY) const { return entries[Index(platX, platY)][0]; }
    const SEntry& Cell(int platX, int platY, int cellX, int cellY) const
    {
        return entries[Index(platX, platY)][1 + cellX * kCellsPerSide + cellY];
    }
    SNearest FindNearestCell(const jrx::SVec3& point) const;
    jrx::SceneNode* GetAnchorNode() const { return anchorNode; }

private:
    static int Index(int platX, int platY) { return platX * kPlatsPerSide + platY; }

    jrx::SceneNode* anchorNode = nullptr;
    // Per platform: the platform's entry, then its 16 cells (x * 4 + y).
    SEntry entries[kPlats][1 + kCells];
};
