#pragma once
// The engine scene extended for physics animation: every BSP tree it makes
// for its nodes is a BSP tree with edges, and it makes their octrees; it
// holds the terrain that answers terrain queries, routes contact queries to
// the terrain and to the nodes' trees, and owns and draws debug lines. The game's scene derives
// from it and the tactical map installs its octree terrain.
//
// Buckets, debug lines and the further owned records are only owned, drawn
// and freed here; their fillers live with the game. Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/core/math/Vector.h"
#include "jrxkit/core/scene/UScene.h"

class CPhysDebugSink;
class ContactQuery;

// The terrain interface and its do-nothing default.
class PhysicsTerrain {
public:
    virtual ~PhysicsTerrain() = default;
    // Whether the terrain has ground at (x, y).
    virtual bool CoversPoint(float x, float y) const;
    // Adds face contacts near the query's centre.
    virtual void Query(ContactQuery& query) const;
    // True: the scene deletes the terrain when it is replaced or destroyed.
    virtual bool IsSceneOwned() const { return true; }
    virtual bool Test(int first, int second) const;
    // One row "PhysicsTerrain" with the object's size.
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
};

// An owned polymorphic record of the scene's buckets and record list.
class PhysicsSceneRecord {
public:
    virtual ~PhysicsSceneRecord() = default;
    // Bytes the record holds, for the scene's memory report.
    virtual int AllocationSize() const { return int(sizeof(*this)); }
};

// A debug line from P + t O to P + D + t O (t 2.5 when `kind` is set,
// else 5).
struct PhysicsDebugLine {
    jrx::SVec3 p;
    jrx::SVec3 d;
    jrx::SVec3 o;
    unsigned char kind = 0;
};

class PhysicsScene : public jrx::UScene {
public:
    // A default terrain; empty lists.
    PhysicsScene();
    // Frees the lists, the terrain when scene-owned and the buckets.
    ~PhysicsScene() override;

    // A new BSP tree with edges for kind 0, an octree of cell size `value`
    // for kind 1.
    jrx::Tree* CreateCollisionTree(int kind, float value) override;
    // The engine scene's rows, "PhysicsScene", then the terrain's rows.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Deletes the current terrain when it is scene-owned; stores `terrain`,
    // or a new default terrain for null. A terrain that is not scene-owned
    // stays with its owner, who keeps it alive while it is installed.
    void SetTerrain(PhysicsTerrain* terrain);
    PhysicsTerrain& GetTerrain() const { return *terrain; }

    // Face-contact queries (kind 1) only: the terrain first when it covers
    // the query centre's (x, y), then the trees of the nodes; otherwise the
    // trees first and the terrain last.
    void QueryTerrainAndNodes(ContactQuery& query) const;
    // Edge-contact queries (kind 0) only: the trees of the nodes.
    void QueryNodes(ContactQuery& query) const;

    // Every node's BSP tree with edges draws its contact faces.
    void DrawNodeTrees(CPhysDebugSink& sink) const;
    // Each line in (0, 0.9, 0.3) when its kind flag is set, else
    // (0.7, 0, 1).
    void DrawDebugLines(CPhysDebugSink& sink) const;
    // The OpenGL forms: depth writes off during the drawing, lighting and
    // 2D texturing off (each restored). Need a current context.
    void DrawNodeTreesGL() const;
    void DrawDebugLinesGL() const;

    // Bucket i heads a list of owned nodes.
    std::vector<std::vector<std::unique_ptr<PhysicsSceneRecord>>> buckets;
    std::vector<std::unique_ptr<PhysicsDebugLine>> debugLines;
    std::vector<std::unique_ptr<PhysicsSceneRecord>> ownedRecords;

private:
    template <typename Fn>
    void ForEachTree(Fn fn) const;

    PhysicsTerrain* terrain = nullptr;
};
