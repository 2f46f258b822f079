/*
 * Divides the vertices of a unit's model among damage zones, one for each helper whose name marks
 * it as a zone, and offers picking, marking and debug drawing on the same meshes. SetModel
 * rebuilds the zones whenever the model changes. The zones vector runs parallel to the helpers,
 * with null for a helper that is no zone, so one index serves both. A zone refers to its vertices
 * by child and vertex index, which is why Clone can copy the references unchanged.
 */
#include "jrxkit/core/scene/SceneUnitNode.h"

#include <cstring>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/LinkInfo.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneServices.h"

namespace jrx {

namespace {

// The global parameter damage marks are written to.
constexpr const char* kMarkParameter = "udmgCoef";
constexpr int kMarkSemantic = 8;
constexpr int kMarkType = 1;
constexpr int kMarkValues = 2;

// Case matters: "S_door" is a zone, "s_door" is not. A null helper is none either.
bool IsZoneHelper(const BasicHelper* helper) { return helper && std::strncmp(helper->GetName().CStr(), "S_", 2) == 0; }

// The mesh of a model-leaf child, or null.
const MeshBase* LeafMeshOf(const SceneNode* child)
{
    // All bits of kFullLeaf must be set before the cast. PickEntries asks for kMeshLeaf instead
    // and so casts to the dummy leaf type.
    if ((child->GetKind() & SceneNode::kFullLeaf) != SceneNode::kFullLeaf) return nullptr;
    return static_cast<const SceneModelLeaf*>(child)->GetMesh();
}

// The first bone matrix of a rigid bone link, or null.
const SMat4_4* FirstBoneMatrix(const LinkInfo* link)
{
    if (!link || link->GetLinkType() != LinkInfo::kNormal || link->GetBoneLinkCount() < 1) return nullptr;
    return link->GetBoneMatrix(0);
}

}  // namespace

SceneUnitNode::SceneUnitNode()
{
    SetKind(kUnit);
    LookUpMarkChannel();
}

SceneUnitNode::~SceneUnitNode() { zones.clear(); }

// Does nothing once a channel is known. Without a program manager the channel stays -1, and a
// later call tries again.
void SceneUnitNode::LookUpMarkChannel()
{
    if (unitMarkChannel != -1) return;
    if (const CProgramManager* programs = GetSceneServices().programs)
        unitMarkChannel = programs->FindParameter(kMarkParameter, kMarkSemantic, kMarkType, kMarkValues);
}

SceneNode* SceneUnitNode::Clone() const
{
    auto* copy = new SceneUnitNode;
    CopyModelNodeInto(*copy);
    copy->zones.reserve(zones.size());
    for (const auto& zone : zones) {
        if (!zone) {
            // The empty slot is kept so that later zones still line up with their helpers.
            copy->zones.emplace_back();
            continue;
        }
        auto copied = std::make_unique<SDamageZone>();
        copied->vertices = zone->vertices;
        copied->box = zone->box;  // the box belongs with the references
        copy->zones.push_back(std::move(copied));
    }
    return copy;
}

void SceneUnitNode::SetModel(CBasicModel* model, bool setupFlag, bool shareFlag)
{
    // Must come first: the zones are built from the node's helpers and leaf children, and older
    // references would index the previous model.
    SceneModelNode::SetModel(model, setupFlag, shareFlag);
    BuildDamageZones();
}

// Null for an index out of range as well as for a helper that is no zone, so a caller may pass an
// unchecked index.
const SDamageZone* SceneUnitNode::GetZone(int index) const
{
    return index >= 0 && index < int(zones.size()) ? zones[size_t(index)].get() : nullptr;
}

// Gives each vertex of the leaf meshes to the zone whose helper is nearest. With helpers at x = 0
// and x = 10, a vertex at x = 4 has squared distances 16 and 36 and goes to the first. The work
// grows with vertices times helpers.
void SceneUnitNode::BuildDamageZones()
{
    zones.clear();
    const int helperCount = GetHelperCount();
    bool any = false;
    for (int i = 0; i < helperCount; ++i) any |= IsZoneHelper(GetHelper(i));
    // Leaves zones empty when no helper qualifies. Past this point at least one zone exists, so
    // the search below always finds one and `best` is a valid index.
    if (!any) return;
    std::vector<SVec3> centres(size_t(helperCount), SVec3{0.0f, 0.0f, 0.0f});
    for (int i = 0; i < helperCount; ++i) {
        const bool zone = IsZoneHelper(GetHelper(i));
        zones.push_back(zone ? std::make_unique<SDamageZone>() : nullptr);
        if (zone) centres[size_t(i)] = GetHelper(i)->GetMatrix().GetTranslation();
    }
    for (int c = 0; c < GetChildCount(); ++c) {
        const MeshBase* mesh = LeafMeshOf(GetChild(c));
        if (!mesh || !mesh->GetVertices()) continue;
        for (int v = 0; v < mesh->GetVertexCount(); ++v) {
            const SVec3 position = mesh->GetPosition(v);
            int best = -1;
            float bestDistance = 0.0f;
            for (int i = 0; i < helperCount; ++i) {
                if (!zones[size_t(i)]) continue;
                const float distance = position.DistanceSq(centres[size_t(i)]);
                // The strict comparison gives a tie to the lower helper index: at x = 5 both
                // squared distances are 25 and the first helper keeps the vertex.
                if (best < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            SDamageZone& zone = *zones[size_t(best)];
            // The child index is stored, not the leaf's pointer, so reordering or removing
            // children makes the references stale until the next build.
            zone.vertices.push_back({c, v});
            zone.box.AddPoint(position);
        }
    }
}

// Entry i describes child i; a child that is no mesh leaf still gets an entry, with a null mesh.
// The mesh pointers are borrowed from the leaves.
std::vector<SPickEntry> SceneUnitNode::PickEntries() const
{
    std::vector<SPickEntry> entries;
    entries.reserve(size_t(GetChildCount()));
    for (int i = 0; i < GetChildCount(); ++i) {
        SceneNode* child = GetChild(i);
        MeshBase* mesh = (child->GetKind() & kMeshLeaf) ? static_cast<SceneDummyModelLeaf*>(child)->GetMesh() : nullptr;
        entries.push_back({child->GetKind(), mesh});
    }
    return entries;
}

bool SceneUnitNode::PickMesh(const SVec3& p, const SVec3& q, SVec3& normal, SVec3& hit) const
{
    const std::vector<SPickEntry> entries = PickEntries();
    return PickUnitMesh(GetWorldMatrix(), entries.data(), int(entries.size()), p, q, normal, hit);
}

// Takes `hit` before `normal`, the reverse of PickMesh; both are SVec3, so the compiler does not
// notice a swap.
bool SceneUnitNode::PickAndMarkMesh(const SVec3& p, const SVec3& q, float radius, int value, SVec3& hit, SVec3& normal)
{
    const std::vector<SPickEntry> entries = PickEntries();
    return PickAndMarkUnitMesh(GetWorldMatrix(), entries.data(), int(entries.size()), p, q, radius, value, hit, normal);
}

void SceneUnitNode::AddMarkChannel()
{
    const std::vector<SPickEntry> entries = PickEntries();
    AddUnitMarkChannel(entries.data(), int(entries.size()));
}

CMemoryStats& SceneUnitNode::ReportMemory(CMemoryStats& stats) const
{
    SceneModelNode::ReportMemory(stats);
    size_t bytes = 4 * zones.capacity() + sizeof(zones);
    // Vertex lists count by capacity, so room reserved but unused is included; null slots add only
    // their place in the vector.
    for (const auto& zone : zones)
        if (zone) bytes += zone->vertices.capacity() * sizeof(SDamageZone::SVertexRef);
    stats.Add(int32_t(bytes), "SceneUnitNode");
    return stats;
}

// --- debug drawing -----------------------------------------------------------------------------

void SceneUnitNode::DrawZonePoints(const char* helperName) const
{
    const SDamageZone* zone = GetZone(FindHelperIndex(helperName));
    if (!zone || zone->vertices.empty() || !GetWorldMatrix()) return;
    // Saves the enable flags, point size and colour changed below; glPopAttrib at the end brings
    // them back.
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(GetWorldMatrix()->m);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 0.2f, 0.2f);
    glPointSize(10.0f);
    for (const SDamageZone::SVertexRef& ref : zone->vertices) {
        // The references date from the last build, so both indexes are checked against the present
        // children and mesh before use.
        if (ref.child < 0 || ref.child >= GetChildCount()) continue;
        const MeshBase* mesh = LeafMeshOf(GetChild(ref.child));
        if (!mesh || ref.vertex < 0 || ref.vertex >= mesh->GetVertexCount()) continue;
        const SMat4_4* bone = FirstBoneMatrix(mesh->GetLink());
        // The bone matrix applies before the world matrix already on the stack. Each point has its
        // own glBegin and glEnd because the matrix may not be changed between them.
        if (bone) {
            glPushMatrix();
            glMultMatrixf(bone->m);
        }
        const SVec3 p = mesh->GetPosition(ref.vertex);
        glBegin(GL_POINTS);
        glVertex3f(p.x, p.y, p.z);
        glEnd();
        if (bone) glPopMatrix();
    }
    glPopMatrix();
    glPopAttrib();
}

void SceneUnitNode::DrawZoneBoxes() const
{
    if (zones.empty() || !GetWorldMatrix()) return;
    const float colour[3] = {1.0f, 1.0f, 0.2f};
    for (int i = 0; i < int(zones.size()); ++i) {
        if (!zones[size_t(i)]) continue;
        // A copy, because Transform changes the box in place and the stored one must stay in model
        // space.
        SAABox3 box = zones[size_t(i)]->box;
        const BasicHelper* helper = GetHelper(i);
        if (helper && helper->GetType() == BasicHelper::kLinked)
            if (const SMat4_4* bone = FirstBoneMatrix(&static_cast<const Helper*>(helper)->GetLink()))
                box.Transform(*bone);
        // Applied after the bone, the same order as in DrawZonePoints.
        box.Transform(*GetWorldMatrix());
        box.Draw(colour, false);
    }
}

}  // namespace jrx
