#pragma once
// Territory borders: the lines between neighbouring territories. Every
// neighbour test, distance and point-in-territory test walks them, and each
// border decides for each of its two sides whether and how it is drawn,
// keeping the meshes and models it built in caches so that an unchanged
// look is never built twice. The border list is read at start-up from
// "Game/Configs/Strategic/TerritoryBorderLocation.txt" and never resized
// afterwards: territories point into it.
//
// A border whose ids name no territory is a data error: it is reported once
// (with the file name) and takes part in no neighbour test, distance or
// drawing; its indices stay -1.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/geography/BorderPoint.h"
#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/globe/GlobeRibbon.h"
#include "VyxLib/state/GameSides.h"

namespace jrx {
class SceneNode;
}
class CTerritory;
class CTerritoryBorder;

// How one side of a border is drawn.
struct SBorderSideStyle {
    int draw = 0;
    int side = 0;
    int owner = gsNobody;
    bool swapped = false;
    bool selected = false;

    bool operator==(const SBorderSideStyle&) const = default;
};

// One segment with the points that continue it (at most one each way).
struct SBorderSegment {
    CGeoPoint start;
    CGeoPoint end;
    std::list<CGeoPoint> before;
    std::list<CGeoPoint> after;

    bool operator==(const SBorderSegment&) const = default;
};

struct SBorderSideGeometry {
    SBorderSideStyle style;
    std::vector<SBorderSegment> segments;

    bool operator==(const SBorderSideGeometry&) const = default;
};

// The look of a whole border: per side whether it is drawn, its geometry and material.
struct SBorderDrawKey {
    struct SSide {
        bool drawn = false;
        SBorderSideGeometry geometry;
        int material = -1;

        bool operator==(const SSide&) const = default;
    };
    SSide a;
    SSide b;

    bool operator==(const SBorderDrawKey&) const = default;
};

// A border model: the meshes of its drawn sides with their materials, and
// the model showing them (null without a model manager).
struct SBorderModel {
    std::vector<std::pair<RibbonMeshRef, int>> parts;
    RibbonModelRef model;
};

// The drawing state of a border; not saved.
class CTerritoryBorderRenderer {
public:
    CTerritoryBorderRenderer() = default;
    // A copy starts with empty caches and no node.
    CTerritoryBorderRenderer(const CTerritoryBorderRenderer&) {}
    CTerritoryBorderRenderer& operator=(const CTerritoryBorderRenderer&) { return *this; }
    // Deletes the node from a loaded globe scene.
    virtual ~CTerritoryBorderRenderer();

    void DeleteNode();

    CTerritoryBorder* border = nullptr;
    std::vector<std::pair<SBorderSideGeometry, RibbonMeshRef>> meshCache;
    std::vector<std::pair<SBorderDrawKey, std::shared_ptr<SBorderModel>>> modelCache;
    jrx::SceneNode* node = nullptr;
};

class CTerritoryBorder {
public:
    static constexpr float kContinuationTolerance = 0.5f;
    static constexpr float kLineRadius = 100.0f * 1.001f;

    CTerritoryBorder();
    virtual ~CTerritoryBorder() = default;
    // Copies ids, indices, points and `editor`; the copy draws nothing yet
    // (its points have their own clones of the markers).
    CTerritoryBorder(const CTerritoryBorder& other);
    // As the copy; the target's caches are emptied and its node and markers deleted.
    CTerritoryBorder& operator=(const CTerritoryBorder& other);

    // The two ids are the border's, in either order.
    bool IsBetween(const std::string& first, const std::string& second) const;
    // Element i (0 or 1) of territoryId.
    const std::string& GetTerritoryId(int i) const { return territoryId[i & 1]; }
    // territoryId[0] when it differs from `id`, else territoryId[1].
    const std::string& GetSecondTerritoryId(const std::string& id) const;
    // territoryIndex[1] when territoryIndex[0] is `index`, else territoryIndex[0].
    unsigned GetSecondTerritoryIndex(unsigned index) const;
    // With `editor`, the territory list's index of the id; else the stored index.
    unsigned GetTerritoryIndex(int i) const;
    bool HasTerritoryId(const std::string& id) const { return territoryId[0] == id || territoryId[1] == id; }
    // Sets both ids and both indices (FindIndex).
    void SetTerritoryIds(const std::string& first, const std::string& second);
    unsigned Size() const { return static_cast<unsigned>(points.size()); }
    // Throws std::out_of_range "invalid vector<T> subscript" outside the points.
    const CTerritoryBorderPoint& GetPoint(unsigned index) const;
    // Both territories exist in the territory list.
    bool IsResolved() const;
    // Every point, in order, shows the marker of `selection` (SetSelection).
    void Select(ETerritorySelection selection);

    // Rebuilds the look of both sides (from the caches when it was built
    // before) and, with a loaded globe scene, attaches it as the border's node.
    void Synchronize();
    // Deletes the border's node and its points' markers: the globe scene
    // that holds them is destroyed next. A later Select marks them again.
    void Suspend();
    void UnSuspend() { Synchronize(); }
    // The two side styles; A.side 0, B.side 1, exchanged and marked swapped
    // unless the first territory lies on the right of the line.
    void ComputeSideStyles(SBorderSideStyle& a, SBorderSideStyle& b) const;
    // Whether the first territory's main slot lies right of most segments.
    bool IsFirstTerritoryOnRight() const;
    SBorderSideGeometry BuildSideGeometry(const SBorderSideStyle& style) const;
    // The point next to this border's `point` along the first visually
    // visible border of `borders` that starts or ends within 0.5 degrees of it.
    bool FindContinuation(const CGeoPoint& point, const std::vector<CTerritoryBorder*>& borders,
                          CGeoPoint& continuation) const;

    // Record "TerritoryBorder": "points" (emptied before they are read), the
    // two indices and the two ids in the border file's group, "editor" in
    // the save's. Loading rebuilds the arc vectors.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    // Before saving, in a running game: both indices again from the ids (-1
    // for an id that names no territory).
    void OnBeforeSave(int objFlags);

    // The vectors of each segment (GetArcVectors) and a ball holding all
    // points, so that point tests need no trigonometry per segment. Loading
    // and copying keep them; whoever changes `points` otherwise calls this.
    void UpdateArcVectors();
    // Element j belongs to the segment from points[j] to points[j + 1].
    const std::vector<SGeoArcVectors>& GetSegmentVectors() const { return segmentVectors; }
    const SGeoBall& GetBounds() const { return bounds; }

    CTerritoryBorderRenderer renderer;
    std::vector<CTerritoryBorderPoint> points;
    std::string territoryId[2];
    int territoryIndex[2] = {-1, -1};
    bool editor = false;

private:
    std::vector<SGeoArcVectors> segmentVectors;
    SGeoBall bounds;

    RibbonMeshRef BuildSideMesh(const SBorderSideGeometry& geometry) const;
    std::shared_ptr<SBorderModel> BuildModel(const SBorderDrawKey& key);
    std::list<CGeoPoint> ContinuationAt(const CGeoPoint& point, const CTerritory* own, const CTerritory* other) const;
};

// At least one side of the border is drawn.
bool VisuallyVisible(const CTerritoryBorder* border);

class CTerritoryBorderList {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryBorderLocation.txt";
    // The records' field group of the border file; the save's is 2.
    static constexpr int kFileGroup = 4;

    virtual ~CTerritoryBorderList() = default;

    // Reads the border file (a failing file keeps what was read and is
    // reported once), then resolves every border's indices from its ids.
    void Load();
    // Takes each border's indices from its ids; borders that name no
    // territory are reported once and left with -1.
    void ResolveIndices(const char* source);
    void Synchronize();
    void Suspend();
    void UnSuspend();

    // The file's root record (group kFileGroup: "borders" emptied and read
    // whole) and the save field "territoryBorderList" (group 2: "borders"
    // holding only the editor flags, read into the start-up borders in
    // order, records past them skipped and reported once since territories
    // point into the borders; then "editor").
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    std::vector<CTerritoryBorder> borders;
    bool editor = false;
};
