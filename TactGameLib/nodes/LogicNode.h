#pragma once
// The nodes and passages of the logic node graph (LogicNodeTree.h): a
// LogicNode is a region of ground, pavement or building fields, arranged
// in a tree after the map objects; a Passage is a straight run of a node's
// border fields from which a unit steps across into a neighbouring node.
// A node owns its children, its own field list and its passage groups;
// fields and neighbouring nodes are borrowed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class LogicNode;
class NodeInfo;
struct Field;

class Passage {
public:
    Passage(LogicNode* fromNode, LogicNode* toNode, int32_t dir, int32_t runAxis)
        : from(fromNode), to(toNode), direction(dir), axis(runAxis)
    {}

    // The world positions of the first and last fields; a one-field passage
    // is widened by 25 to each side along its run. Nothing without fields.
    void GetSegment(jrx::SVec3& origin, jrx::SVec3& dir) const;
    // The ground distance from a unit of `shape` standing at `placeId` to
    // the segment.
    float DistanceToUnit(const SFieldId& placeId, int shape) const;
    // The shortest distance between the two segments.
    float DistanceTo(const Passage& other) const;
    // The other passage leads back the same way, within 90 units.
    bool IsReverseOf(const Passage& other) const;
    // A listed field or its neighbour across holds a locked door's
    // reservation at `tick`.
    bool IsBlockedAt(uint32_t tick) const;

    LogicNode* from;
    LogicNode* to;
    int32_t index = -1;
    int32_t indexInGroup = -1;
    std::vector<Field*> fields;
    int32_t direction;
    int32_t axis;  // 1: along directions 2 and 6; 2: along 4 and 0
};

struct PassageGroup {
    LogicNode* to = nullptr;
    std::vector<std::unique_ptr<Passage>> passages;
};

// The orthogonal directions among the eight, N, E, S and W.
constexpr int kOrthogonal[] = {0, 2, 4, 6};

class LogicNode {
public:
    // A fresh node of `kind` under `parentNode` (not linked: the caller
    // appends it); its grey debug colour drawn from the nodes' own sequence.
    LogicNode(LogicNode* parentNode, int32_t nodeKind);
    ~LogicNode();
    LogicNode(const LogicNode&) = delete;
    LogicNode& operator=(const LogicNode&) = delete;

    // `ancestor` is `node` or met walking up node's parent chain.
    static bool IsInside(const LogicNode* node, const LogicNode* ancestor);
    // A random field of the node (see the .cpp); null when none is drawn.
    Field* GetRandomField(bool spread) const;
    // Up to `tries` random fields; the first on which `shape` of `height`
    // can stand, null when none.
    Field* GetRandomStandField(int shape, int height, bool spread, int tries) const;
    // Each own field (then the children's with `recursive`) as a cell.
    void DrawFields(const jrx::SVec3& colour, float height, bool recursive, bool setUpState) const;

    // --- building the graph (LogicNodeTree) ---------------------------------------------------
    void InitFromNodeInfo(NodeInfo& info);
    void AddChildFromNodeInfo(NodeInfo* info);
    void AddFields(const std::vector<Field*>& list);
    void Subdivide();
    // Map objects naming a merged child are given this node instead.
    void MergeSmallChildren(NodeInfo* infoRoot);
    void ComputeCountsAndBounds();
    void BuildPassages(bool recursive);
    void DrawDebug() const;

    int32_t OwnFieldCount() const { return fields ? static_cast<int32_t>(fields->size()) : 0; }
    const std::vector<Field*>& OwnFields() const;

    int32_t index = -1;
    int32_t kind;
    std::string name;
    std::string baseName;
    LogicNode* parent;
    std::vector<std::unique_ptr<LogicNode>> children;
    std::unique_ptr<std::vector<Field*>> fields;
    int32_t fieldCount = 0;
    std::vector<std::unique_ptr<PassageGroup>> passageGroups;
    int32_t minX = 0, minY = 0, minZ = 0;
    int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
    jrx::SVec3 debugColour{0.0f, 0.0f, 0.0f};
    int32_t depth = 0;

private:
    void CollectRegion(Field& seed, std::vector<Field*>& region);
    void SplitRegion(const std::vector<Field*>& region, int32_t type);
    // `field` is this node's and its neighbour in direction `d` another's.
    bool BordersOtherNode(const Field& field, int32_t d) const;
    std::unique_ptr<Passage> MakePassage(Field& start, int32_t d, int32_t axis);
    void AddPassage(std::unique_ptr<Passage> passage);
    void DrawPassage(const Passage& passage) const;
};
