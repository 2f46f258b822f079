// Collection of models and captions into the shared meshes of a graphics
// root, and its incremental upkeep: releases, re-collection, part selection
// and transforms.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/draw/BasicMaterialManager.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/graphics/GUIGlyphSource.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/text/GUIText.h"

namespace {

using Matrix = float[16];

// A caption sits half a unit in front of its drawable and its shadow a
// quarter: in front of the drawable's own look, yet behind a sibling raised
// one layer above it, which must cover it.
constexpr float kCaptionFrontDepth = 0.5f;
constexpr float kCaptionShadowDepth = 0.25f;
// Blended meshes are keyed in quarter steps of root-relative depth: the
// model at the step of its depth, then the shadow, then the caption, all
// below the next layer's model.
constexpr int kDepthKeyStepsPerUnit = 4;
constexpr int kModelKeyOffset = 0;
constexpr int kShadowKeyOffset = 1;
constexpr int kCaptionKeyOffset = 2;

void SetIdentity(float* m)
{
    std::fill(m, m + 16, 0.0f);
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// out = a * b (column-major); out may not alias a or b.
void Multiply(const float* a, const float* b, float* out)
{
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            out[col * 4 + row] = sum;
        }
}

// m = m * T(x, y, z)
void Translate(float* m, float x, float y, float z)
{
    Matrix t, out;
    SetIdentity(t);
    // Column-major storage puts the translation in elements 12 to 14, which is where
    // TransformLists reads it.
    t[12] = x, t[13] = y, t[14] = z;
    Multiply(m, t, out);
    std::copy(out, out + 16, m);
}

// m = m * S(x, y, z)
void Scale(float* m, float x, float y, float z)
{
    for (int row = 0; row < 4; ++row) m[row] *= x, m[4 + row] *= y, m[8 + row] *= z;
}

// m = m * Rz(degrees)
void RotateZ(float* m, float degrees)
{
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    Matrix r, out;
    SetIdentity(r);
    r[0] = c, r[1] = s, r[4] = -s, r[5] = c;
    Multiply(m, r, out);
    std::copy(out, out + 16, m);
}

// Removed [first, first + count) ranges of one mesh, sorted and merged.
struct SRemoved {
    std::vector<std::pair<int32_t, int32_t>> vertices, indices;
};

// RemovedBefore and EraseRanges rely on this result being ascending, free of overlaps and without
// empty ranges. Touching ranges join as well: (12, 4), (0, 4) and (4, 4) become (0, 8) and (12,
// 4).
void SortAndMerge(std::vector<std::pair<int32_t, int32_t>>& ranges)
{
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int32_t, int32_t>> merged;
    for (const auto& range : ranges) {
        if (range.second <= 0) continue;
        if (!merged.empty() && merged.back().first + merged.back().second >= range.first)
            merged.back().second =
                std::max(merged.back().first + merged.back().second, range.first + range.second) - merged.back().first;
        else
            merged.push_back(range);
    }
    ranges.swap(merged);
}

// How many removed elements lie before `position`.
int32_t RemovedBefore(const std::vector<std::pair<int32_t, int32_t>>& ranges, int32_t position)
{
    // With the ranges (0, 8) and (12, 4) removed, position 12 gives 8 and position 20 gives 12. A
    // position inside a range counts just the part before it, so 14 gives 10.
    int32_t removed = 0;
    for (const auto& [first, count] : ranges) {
        if (first >= position) break;
        removed += std::min(count, position - first);
    }
    return removed;
}

template <class T>
void EraseRanges(std::vector<T>& data, const std::vector<std::pair<int32_t, int32_t>>& ranges, size_t stride)
{
    // Survivors are moved down in place in one pass, which works because write never gets ahead of
    // read. Ranges count elements and stride the values in each, so with 5 floats a vertex the
    // range (4, 4) skips floats 20 to 39.
    size_t write = 0, read = 0;
    for (const auto& [first, count] : ranges) {
        const size_t begin = size_t(first) * stride;
        while (read < begin) data[write++] = data[read++];
        read = begin + size_t(count) * stride;
    }
    while (read < data.size()) data[write++] = data[read++];
    data.resize(write);
}

// Cuts the ranges out of the mesh and renumbers what is left. The index ranges go out before the
// renumbering, so that it meets only triangles that stay: with vertices 0 to 7 removed, index 12
// becomes 4. The drawables' own records are not touched here; ReleaseGathered shifts them by the
// same ranges.
void CompactMesh(SGUIMesh& mesh, const SRemoved& removed)
{
    EraseRanges(mesh.source, removed.vertices, size_t(mesh.vertexSize));
    EraseRanges(mesh.display, removed.vertices, size_t(mesh.vertexSize));
    EraseRanges(mesh.indices, removed.indices, 1);
    for (uint32_t& index : mesh.indices) index -= uint32_t(RemovedBefore(removed.vertices, int32_t(index)));
    mesh.vertexCount = int32_t(mesh.source.size() / size_t(mesh.vertexSize));
    mesh.flags |= mfReselect | mfUpload;
}

bool IsBlended(const jrx::CBasicMaterialManager* materials, int id)
{
    return materials && id >= 0 && materials->GetTransparency(id) == 2;
}

// A copy of material `id` of `materials` with colour `rgba` (multiplying
// the material's own colour by it component-wise when `multiply`),
// registered with one reference kept by the root; `id` itself when it
// cannot be copied.
int RecolouredMaterial(jrx::CBasicMaterialManager* materials, int id, const float rgba[4], bool multiply,
                       CGUIGraphicsRoot& root)
{
    auto* full = dynamic_cast<jrx::CMaterialManager*>(materials);
    if (!full || id <= 0) return id;
    jrx::CMaterialDesc desc(full->GetTextureManager(), full->GetProgramManager());
    if (!full->GetMaterialDesc(desc, id)) return id;
    for (size_t c = 0; c < 4; ++c) desc.colour[c] = multiply ? desc.colour[c] * rgba[c] : rgba[c];
    const int created = full->AddMaterial(desc);
    if (created < 0) return id;
    full->AddRefMaterial(created);
    root.AddCreatedMaterial(full, created);
    return created;
}

// A caption's white tint would copy each material unchanged.
bool IsWhite(const float rgba[4])
{
    return std::all_of(rgba, rgba + 4, [](float c) { return c == 1.0f; });
}

}  // namespace

// Visits this drawable, even when it is a root itself, and then its descendants, parents first. It
// stops at nested roots, whose records point into meshes of their own.
template <class Fn>
void CGUIDrawable::ForEachNonRoot(Fn&& fn)
{
    fn(*this);
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (child && !child->IsTopLevelOrRoot()) child->ForEachNonRoot(fn);
    }
}

CGUIGraphicsRoot& CGUIDrawable::RootData()
{
    if (!rootData) rootData = std::make_unique<CGUIGraphicsRoot>();
    return *rootData;
}

// Flags -----------------------------------------------------------------------

void CGUIDrawable::MarkForCollection(bool captionOnly, bool ownOnly)
{
    CGUIDrawable* root = GetGraphicsRoot();
    // With no root data nothing has been collected yet, and with collectAll set the coming full
    // collection takes in this drawable anyway, so neither case needs a mark.
    if (!root->rootData || root->rootData->collectAll) return;
    needsRebuild = true;
    root->rootData->collectPending = true;
    if (captionOnly) {
        collected.recollectCaption = true;
        return;
    }
    collected.recollectAll = true;
    if (ownOnly) {
        collected.recollectOwnOnly = true;
        return;
    }
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->MarkForCollection(false, false);
    // An own-only mark left from before gives way to the wider one, so CollectPending takes the
    // subtree in one go.
    collected.recollectOwnOnly = false;
}

void CGUIDrawable::MarkTransformDirty()
{
    CGUIDrawable* root = GetGraphicsRoot();
    if (root->rootData) root->rootData->childTransformDirty = true;
    collected.transformDirty = true;
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->MarkTransformDirty();
}

void CGUIDrawable::MarkPartsDirty(bool recursive)
{
    CGUIGraphicsRoot* data = GetGraphicsRoot()->rootData.get();
    if (data) {
        data->partsDirty = true;
        // Selection works by whole meshes: a flagged mesh has its visible list emptied and
        // refilled from the parts of the drawables that share it, so it is enough to flag the
        // meshes this drawable has parts in.
        for (const SGUIPartRecord& part : collected.parts)
            if (size_t(part.mesh) < data->meshes.size()) data->meshes[size_t(part.mesh)].flags |= mfReselect;
    }
    if (!recursive) return;
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->MarkPartsDirty(true);
}

void CGUIDrawable::ClearRecollectFlags(bool self)
{
    ForEachNonRoot([&](CGUIDrawable& d) {
        if (&d == this && !self) return;
        d.collected.recollectAll = d.collected.recollectCaption = d.collected.recollectOwnOnly = false;
        // Cleared too, since a flag left on a drawable below a subtree that was already taken out
        // would release newly collected geometry the next time.
        d.collected.releasePending = false;
    });
}

// A layer change alters the depth key of blended geometry, which therefore belongs in another
// mesh. Unblended parts have INT_MIN as their key whatever their depth, so a subtree without
// blended parts keeps its geometry and returns early.
void CGUIDrawable::RekeyBlendedGeometry()
{
    const CGUIGraphicsRoot* data = GetGraphicsRoot()->rootData.get();
    if (!data || data->collectAll) return;
    bool blended = false;
    ForEachNonRoot([&](CGUIDrawable& d) {
        for (const SGUIPartRecord& part : d.collected.parts)
            blended = blended || data->meshes[size_t(part.mesh)].clip.depthKey != INT_MIN;
    });
    if (!blended) return;
    // Taken out at the next collection together with every other subtree
    // rekeyed before it: panels given new layers one after the other would
    // otherwise shift the whole root's bookkeeping once for each.
    collected.releasePending = true;
    MarkForCollection(false, false);
}

void CGUIDrawable::ReleasePendingSubtrees()
{
    struct SWalk {
        static void Visit(CGUIDrawable& d, std::vector<CGUIDrawable*>& gathered, std::vector<CGUIDrawable*>& tops)
        {
            // GatherNonRoot takes the whole subtree, so the walk ends here; going on would gather
            // a flagged descendant twice.
            if (d.collected.releasePending) {
                d.GatherNonRoot(gathered);
                tops.push_back(&d);
                return;
            }
            for (int i = 0; i < d.GetChildCount(); ++i) {
                CGUIDrawable* child = d.ChildDrawable(i);
                if (!child->IsTopLevelOrRoot()) Visit(*child, gathered, tops);
            }
        }
    };
    std::vector<CGUIDrawable*> gathered, tops;
    SWalk::Visit(*this, gathered, tops);
    if (tops.empty()) return;
    ReleaseGathered(gathered, false);
    for (CGUIDrawable* top : tops) {
        top->collected.releasePending = false;
        top->ReleaseRootsBelow();
    }
}

// Clip records ----------------------------------------------------------------

bool CGUIDrawable::MarkClipDirty()
{
    bool any = false;
    SClipRecord record;
    if (GetClipRecord(record) && record.clipped) {
        CGUIGraphicsRoot* data = GetGraphicsRoot()->rootData.get();
        if (data) data->clipDirty = true;
        any = true;
    }
    // The recursive call stands before any, so that short-circuiting cannot skip the remaining
    // children once one is clipped.
    for (int i = 0; i < GetChildCount(); ++i) any = ChildDrawable(i)->MarkClipDirty() || any;
    return any;
}

void CGUIDrawable::UpdateClipRecordsRecursive()
{
    // Nothing below and no geometry collected above (a control while its
    // window file is read): no record to mark, none to reselect.
    if (GetChildCount() == 0 && !GetGraphicsRoot()->rootData) return;
    // Whether a part is clipped away may change too, also under a clipping
    // ancestor above a graphics root (whose geometry has no clip record).
    const CGUIDrawable* parent = IsTopLevel() ? nullptr : ParentDrawable();
    SClipRect rect;
    const bool underClip = parent && parent->ComputeClipRect(rect);
    // MarkClipDirty does its marking as a side effect and so has to stand first: behind underClip
    // it would not run when that is true.
    if (MarkClipDirty() || underClip) MarkPartsDirty(true);
}

// Brings the meshes' clip rectangles up to date with little collecting. When the drawables in a
// mesh still agree, the mesh just takes over their new rectangle, as when a panel moves as a
// whole. When they differ, those matching the mesh's old rectangle stay, and the others are
// released and marked for collection into a fitting mesh.
void CGUIDrawable::RefreshClipRecords(CGUIGraphicsRoot& root)
{
    struct SEntry {
        CGUIDrawable* drawable;
        SGUIClipKey clip;
    };
    std::vector<std::vector<SEntry>> byMesh(root.meshes.size());
    ForEachNonRoot([&](CGUIDrawable& d) {
        const SGUIClipKey clip = d.CollectClipKey(false, 0);
        for (const SGUIPartRecord& part : d.collected.parts) {
            auto& entries = byMesh[size_t(part.mesh)];
            // A drawable's parts are visited in one run, so comparing with the last entry is
            // enough to list it once per mesh.
            if (entries.empty() || entries.back().drawable != &d) entries.push_back({&d, clip});
        }
    });
    std::vector<CGUIDrawable*> stale;
    for (size_t m = 0; m < byMesh.size(); ++m) {
        if (byMesh[m].empty()) continue;
        SGUIClipKey& own = root.meshes[m].clip;
        const SGUIClipKey& first = byMesh[m].front().clip;
        const bool agree =
            std::all_of(byMesh[m].begin(), byMesh[m].end(), [&](const SEntry& e) { return e.clip.SameClip(first); });
        if (agree) {
            // The new keys were made without blending and carry INT_MIN, so the mesh's own depth
            // key is kept aside and put back; otherwise a blended mesh would look like an
            // unblended one.
            const int32_t key = own.depthKey;
            own = first;
            own.depthKey = key;
            continue;
        }
        // Drawables that shared a rectangle no longer do: those that left
        // it are collected again.
        for (const SEntry& e : byMesh[m])
            if (!e.clip.SameClip(own)) stale.push_back(e.drawable);
    }
    // A drawable with parts in several split meshes can be in the list more than once; sorting
    // brings the duplicates together for unique.
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    // All at once: each release shifts what the whole root keeps of its
    // meshes, and an orbit of the base moves every panel's frames.
    ReleaseOwnGraphicsOf(stale);
    for (CGUIDrawable* d : stale) d->MarkForCollection(false, true);
    root.clipDirty = false;
}

// Release ---------------------------------------------------------------------

void CGUIDrawable::ClearPendingFor(bool captionOnly, bool childrenOnly, bool ownOnly)
{
    if (captionOnly)
        collected.recollectCaption = false;
    else if (ownOnly)
        collected.recollectAll = collected.recollectCaption = collected.recollectOwnOnly = false;
    else
        ClearRecollectFlags(!childrenOnly);
}

void CGUIDrawable::GatherNonRoot(std::vector<CGUIDrawable*>& out)
{
    ForEachNonRoot([&](CGUIDrawable& d) { out.push_back(&d); });
}

void CGUIDrawable::DropRootData(bool keepData)
{
    // The subtree's bookkeeping points into the dropped meshes.
    ForEachNonRoot([](CGUIDrawable& d) {
        for (auto& list : d.collected.ranges) list.clear();
        d.collected.parts.clear();
    });
    if (!keepData) rootData.reset();
}

void CGUIDrawable::ReleaseRootCompletely()
{
    if (!rootData) return;
    DropRootData(true);
    rootData->Clear();
    // With collectAll set, later marks and releases return early until FullCollection has run. No
    // bookkeeping points into the cleared meshes, because DropRootData emptied it first.
    rootData->collectAll = true;
    rootData->collectPending = false;
}

void CGUIDrawable::ReleaseRootsBelow()
{
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (!child) continue;
        if (child->IsTopLevelOrRoot())
            child->ReleaseRootCompletely();
        else
            child->ReleaseRootsBelow();
    }
}

// Takes geometry out of the shared meshes at once and leaves the root pending, but marks no
// drawable for a new collection, which is MarkForCollection's part. The flags choose the extent:
// the caption, the subtrees below, this drawable alone, or with none set the whole subtree.
void CGUIDrawable::ReleaseGraphics(bool captionOnly, bool childrenOnly, bool ownOnly)
{
    CGUIDrawable* root = GetGraphicsRoot();
    CGUIGraphicsRoot* data = root->rootData.get();
    if (!data || data->collectAll) return;
    needsRebuild = true;
    if (data->collectPending) ClearPendingFor(captionOnly, childrenOnly, ownOnly);
    data->collectPending = true;
    if (captionOnly && separateText) return;

    std::vector<CGUIDrawable*> gathered;
    if (childrenOnly) {
        for (int i = 0; i < GetChildCount(); ++i)
            if (!ChildDrawable(i)->IsTopLevelOrRoot()) ChildDrawable(i)->GatherNonRoot(gathered);
    } else if (ownOnly || captionOnly) {
        gathered.push_back(this);
    } else {
        GatherNonRoot(gathered);
    }

    root->ReleaseGathered(gathered, captionOnly);
    if (!captionOnly && !ownOnly) ReleaseRootsBelow();
}

void CGUIDrawable::ReleaseOwnGraphicsOf(const std::vector<CGUIDrawable*>& drawables)
{
    CGUIGraphicsRoot* data = rootData.get();
    if (!data || data->collectAll || drawables.empty()) return;
    // As one ReleaseGraphics(false, false, true) after the other would.
    for (CGUIDrawable* d : drawables) {
        d->needsRebuild = true;
        if (data->collectPending) d->ClearPendingFor(false, false, true);
        data->collectPending = true;
    }
    ReleaseGathered(drawables, false);
}

// Runs on the graphics root, as rootData and the final renumbering are the root's. It gathers the
// removed ranges by mesh, compacts each affected mesh once, and then shifts the records of the
// whole root. The ranges are in the numbering from before the release, so nothing may be shifted
// until the gathering is done.
void CGUIDrawable::ReleaseGathered(const std::vector<CGUIDrawable*>& gathered, bool captionOnly)
{
    CGUIGraphicsRoot* data = rootData.get();
    std::vector<SRemoved> removed(data->meshes.size());
    for (CGUIDrawable* d : gathered) {
        SGUICollected& c = d->collected;
        for (const SGUIPartRecord& part : c.parts)
            if (size_t(part.mesh) < data->meshes.size()) data->meshes[size_t(part.mesh)].flags |= mfReselect;
        // The predicate also notes the index range it drops; remove_if applies it once to each
        // part, so no range is noted twice.
        auto keep = std::remove_if(c.parts.begin(), c.parts.end(), [&](const SGUIPartRecord& part) {
            if (captionOnly && !part.alwaysShown) return false;
            if (size_t(part.mesh) < removed.size())
                removed[size_t(part.mesh)].indices.emplace_back(part.firstIndex, part.indexCount);
            return true;
        });
        c.parts.erase(keep, c.parts.end());
        for (int list = captionOnly ? 3 : 0; list < 4; ++list) {
            for (const SGUIVertexRange& range : c.ranges[list])
                if (size_t(range.mesh) < removed.size())
                    removed[size_t(range.mesh)].vertices.emplace_back(range.first, range.count);
            c.ranges[list].clear();
        }
    }
    data->partsDirty = true;
    bool any = false;
    for (size_t m = 0; m < removed.size(); ++m) {
        SortAndMerge(removed[m].vertices);
        SortAndMerge(removed[m].indices);
        if (removed[m].vertices.empty() && removed[m].indices.empty()) continue;
        CompactMesh(data->meshes[m], removed[m]);
        any = true;
    }
    if (!any) return;
    // Drawables behind a cut move down: with vertices (0, 8) removed, a range starting at 12 now
    // starts at 4. Meshes left empty stay in the array, so the mesh numbers in the records hold
    // until DropEmptyMeshes runs.
    ForEachNonRoot([&](CGUIDrawable& d) {
        for (auto& list : d.collected.ranges)
            for (SGUIVertexRange& range : list)
                range.first -= RemovedBefore(removed[size_t(range.mesh)].vertices, range.first);
        for (SGUIPartRecord& part : d.collected.parts)
            part.firstIndex -= RemovedBefore(removed[size_t(part.mesh)].indices, part.firstIndex);
    });
}

// Collection ------------------------------------------------------------------

SGUIClipKey CGUIDrawable::CollectClipKey(bool blended, int keyOffset) const
{
    SGUIClipKey key;
    SClipRecord record;
    if (GetClipRecord(record)) {
        key.clipped = record.clipped;
        key.x = record.x, key.y = record.y, key.width = record.width, key.height = record.height;
    }
    // At root depth 3 the model gets key 12, the shadow 13 and the caption 14, all below 16 for
    // the model at depth 4. Unblended geometry has the one key INT_MIN, so its key does not change
    // with depth.
    key.depthKey = blended ? kDepthKeyStepsPerUnit * GetRootZ() + keyOffset : INT_MIN;
    return key;
}

// Appends this drawable's geometry, and unless ownOnly its subtree's, to the root's meshes. The
// records are just cleared, not cut out of the meshes, so old geometry must have been released
// before, or its vertices would stay behind without an owner.
void CGUIDrawable::CollectDrawable(CGUIGraphicsRoot& root, bool ownOnly)
{
    for (auto& list : collected.ranges) list.clear();
    collected.parts.clear();
    if (modelHolder) {
        // The slot number is also the number of the range list, and TransformLists gives each list
        // a matrix of its own.
        for (int slot = 0; slot < CGUIModel::kSlotCount; ++slot)
            if (jrx::CBasicModel* model = modelHolder->GetModel(slot))
                CollectModel(root, modelHolder->GetColor(), *model, slot, false);
    } else {
        CollectCustomGeometry(root);
    }
    if (!separateText) CollectCaption(root);
    if (ownOnly) return;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        // A nested root collects into its own meshes. UpdateGraphicsTree comes to it after this
        // root, so its full collection follows in the same pass.
        if (child->IsTopLevelOrRoot())
            child->RootData().collectAll = true;
        else
            child->CollectDrawable(root, false);
    }
}

// Appends a model's meshes to the shared ones as one vertex range per material and vertex format,
// and one part per source mesh. Grouping first keeps the range contiguous, and a model's parts
// keep the mesh names by which SelectParts picks them for a visual state.
void CGUIDrawable::CollectModel(CGUIGraphicsRoot& root, const float colour[4], jrx::CBasicModel& model, int list,
                                bool asCaption)
{
    jrx::CBasicMaterialManager* materials = model.GetMaterialManager();
    // Source meshes grouped by (material, vertex format), in first-seen order.
    struct SGroup {
        int material;
        const int32_t* format;
        std::vector<const jrx::MeshBase*> meshes;
        int vertices = 0;
    };
    std::vector<SGroup> groups;
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        const jrx::MeshBase* mesh = model.GetMesh(i);
        if (!mesh || mesh->GetVertexCount() == 0) continue;
        // A model's material takes the given colour, while a caption's is multiplied by it: the
        // tint (1, 1, 1, 0.5) keeps a run's colour and halves its alpha. The grouping below
        // compares the id of the copy, not the original's.
        int material = model.GetMaterialId(i);
        if (!keepModelMaterials && (!asCaption || !IsWhite(colour)))
            material = RecolouredMaterial(materials, material, colour, asCaption, root);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const SGroup& g) {
            return g.material == material && jrx::VertexFormatsEqual(g.format, mesh->GetComponents());
        });
        if (group == groups.end()) group = groups.insert(groups.end(), SGroup{material, mesh->GetComponents(), {}});
        group->meshes.push_back(mesh);
        group->vertices += mesh->GetVertexCount();
    }
    for (const SGroup& group : groups) {
        const bool blended = IsBlended(materials, group.material);
        const int target = root.FindOrAddMesh(materials, group.material, group.format,
                                              CollectClipKey(blended, asCaption ? kCaptionKeyOffset : kModelKeyOffset),
                                              group.vertices);
        // The reference is fetched after FindOrAddMesh, which may add to root.meshes and move its
        // elements. The records keep mesh numbers, which survive such a move.
        SGUIMesh& mesh = root.meshes[size_t(target)];
        collected.ranges[list].push_back({target, mesh.vertexCount, group.vertices});
        for (const jrx::MeshBase* source : group.meshes) {
            const uint32_t base = uint32_t(mesh.vertexCount), count = uint32_t(source->GetVertexCount());
            const int32_t first = int32_t(mesh.indices.size());
            for (int g = 0; g < source->GetGroupCount(); ++g) {
                const jrx::SPrimitiveGroup& indices = source->GetGroup(g);
                // Only triangle lists are taken over, and an incomplete last triangle is dropped:
                // 7 indices give two triangles.
                if (indices.type != jrx::gtList) continue;
                for (int k = 0; k + 2 < indices.indexCount; k += 3) {
                    const uint32_t a = indices.Index(k), b = indices.Index(k + 1), c = indices.Index(k + 2);
                    // A damaged index would reach past this mesh's vertices.
                    if (a >= count || b >= count || c >= count) continue;
                    mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
                }
            }
            // The count is measured from what was really appended, so skipped triangles are not
            // included: with 30 indices before and 42 now, the part is 12 indices from 30.
            collected.parts.push_back(SGUIPartRecord{asCaption, asCaption ? std::string() : source->GetName().CStr(),
                                                     int32_t(mesh.indices.size()) - first, first, target});
            const float* vertices = source->GetVertices();
            const size_t floats = size_t(count) * size_t(mesh.vertexSize);
            mesh.source.insert(mesh.source.end(), vertices, vertices + floats);
            // display starts as a full copy because TransformLists writes just the three position
            // floats; the remaining components keep the values put here.
            mesh.display.insert(mesh.display.end(), vertices, vertices + floats);
            mesh.vertexCount += int32_t(count);
        }
        mesh.flags |= mfReselect | mfUpload;
    }
}

void CGUIDrawable::CollectCaption(CGUIGraphicsRoot& root)
{
    // Removes the caption's old records, recognised among the parts by alwaysShown, so this can
    // run on a drawable whose model stays collected. The old vertices must already have been
    // released.
    collected.ranges[3].clear();
    collected.parts.erase(std::remove_if(collected.parts.begin(), collected.parts.end(),
                                         [](const SGUIPartRecord& part) { return part.alwaysShown; }),
                          collected.parts.end());
    if (!CaptionHasText()) return;
    if (text.IsHypertext()) {
        // The layout model carries each run's own colour; the caption's
        // alpha fades them all.
        const float tint[4] = {1, 1, 1, text.GetAlpha()};
        if (jrx::CBasicModel* layout = text.GetHypertextLayout()) CollectModel(root, tint, *layout, 3, true);
        return;
    }
    CollectGlyphs(root, 0);
    if (text.IsShaded(visualState)) CollectGlyphs(root, 1);
}

void CGUIDrawable::CollectGlyphs(CGUIGraphicsRoot& root, int pass)
{
    CGUIGlyphSource* glyphs = CGUIGlyphSource::Get(GetDesktop());
    if (!glyphs) return;
    // A scrollable text shows only its part from the scroll offset that fits.
    const tvk::CMLString& shown = text.IsScrollable() ? text.GetDisplayedText() : text.GetCaption();
    const char16_t* chars = shown.GetWide().CStr();
    // The glyphs are counted first because the range and the part are recorded before any vertex
    // exists. Line breaks take no quad: "Hi" and "you" on two lines have 5 glyphs, giving 20
    // vertices and 30 indices. The loop below has to append exactly that many.
    int n = 0;
    for (const char16_t* c = chars; *c; ++c) n += (*c != u'\n' && *c != u'\r') ? 1 : 0;
    if (n == 0) return;

    float rgba[4] = {0, 0, 0, 1};
    int r = 0, g = 0, b = 0;
    if (pass == 0) {
        const CGUIText::SStateColor& colour = text.GetStateColor(visualState);
        r = colour.r, g = colour.g, b = colour.b;
    } else {
        text.GetShadeColor(r, g, b);
    }
    rgba[0] = float(r) / 255.0f, rgba[1] = float(g) / 255.0f, rgba[2] = float(b) / 255.0f;
    const int font = GetFontId();
    jrx::CBasicMaterialManager* materials = nullptr;
    const int material = glyphs->GetGlyphMaterial(font, rgba, materials);
    static const int32_t kGlyphFormat[jrx::kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
    const int target = root.FindOrAddMesh(
        materials, material, kGlyphFormat,
        CollectClipKey(IsBlended(materials, material), pass == 0 ? kCaptionKeyOffset : kShadowKeyOffset), 4 * n);
    SGUIMesh& mesh = root.meshes[size_t(target)];
    collected.ranges[3].push_back({target, mesh.vertexCount, 4 * n});
    collected.parts.push_back(SGUIPartRecord{true, std::string(), 6 * n, int32_t(mesh.indices.size()), target});

    // The caption list carries the caption's depth; the shadow lies behind it.
    const float shift = pass == 0 ? 0.0f : 1.0f, depth = pass == 0 ? 0.0f : kCaptionShadowDepth - kCaptionFrontDepth;
    const float lineHeight = float(glyphs->GetLineHeight(font));
    // The text's y is the top of its first line, as for the text renderer;
    // the glyph quads are placed from the base line.
    float penX = 0.0f, penY = float(glyphs->GetAscender(font));
    for (const char16_t* c = chars; *c; ++c) {
        if (*c == u'\r') continue;
        if (*c == u'\n') {
            penX = 0.0f;
            penY += lineHeight;
            continue;
        }
        SGUIGlyph glyph;
        // An unknown character still gets its quad, as it was counted in n; it just leaves the pen
        // where it is.
        const bool known = glyphs->GetGlyph(font, int(*c), glyph);
        const uint32_t base = uint32_t(mesh.vertexCount);
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        for (int k = 0; k < 4; ++k) {
            // The shadow lies one unit to the right and one down, at depth 0.25 - 0.5 = -0.25; the
            // caption list's offset of 0.5 brings that to 0.25.
            const float vertex[5] = {penX + glyph.left + glyph.corner[k][0] + shift,
                                     penY + glyph.corner[k][1] - glyph.top + shift, depth, glyph.uv[k][0],
                                     glyph.uv[k][1]};
            mesh.source.insert(mesh.source.end(), vertex, vertex + 5);
            mesh.display.insert(mesh.display.end(), vertex, vertex + 5);
        }
        mesh.vertexCount += 4;
        if (!known) continue;
        penX += glyph.advance - glyph.left;
        if (c[1]) penX += float(glyphs->GetKerning(font, int(c[0]), int(c[1])));
    }
    mesh.flags |= mfReselect | mfUpload;
}

// The frame's update ----------------------------------------------------------

void CGUIDrawable::UpdateGraphicsTree()
{
    UpdateGraphics();
    if (IsTopLevelOrRoot()) UpdateCollectedGraphics();
    for (int i = 0; i < GetChildCount(); ++i) ChildDrawable(i)->UpdateGraphicsTree();
}

void CGUIDrawable::UpdateCollectedGraphics()
{
    // The steps below depend on their order. Refreshing the clip records may ask for a collection,
    // a collection dirties the part selection and the transforms, and the transforms write to the
    // display vertices that the collection put in place.
    CGUIGraphicsRoot& data = RootData();
    if (!data.collectAll && data.clipDirty) RefreshClipRecords(data);
    data.clipDirty = false;
    if (data.collectAll)
        FullCollection();
    else if (data.collectPending)
        CollectPending(data);
    if (data.partsDirty) {
        for (SGUIMesh& mesh : data.meshes)
            if (mesh.flags & mfReselect) mesh.visible.clear();
        // mfReselect stays set through SelectParts, which fills just the flagged meshes, and is
        // cleared once the lists are counted. Other meshes keep the list they have.
        SelectParts(data);
        for (SGUIMesh& mesh : data.meshes) {
            if (!(mesh.flags & mfReselect)) continue;
            mesh.visibleCount = int32_t(mesh.visible.size());
            mesh.flags &= ~uint32_t(mfReselect);
        }
        data.partsDirty = false;
    }
    // The root's matrix leaves out its own position, but SnapGlyphQuads puts the glyphs on pixels
    // by the root's absolute place, so a moved root has its whole subtree transformed again.
    const bool moved = data.snappedX != GetAbsoluteX() || data.snappedY != GetAbsoluteY();
    if (data.childTransformDirty || moved) {
        data.snappedX = GetAbsoluteX(), data.snappedY = GetAbsoluteY();
        Matrix identity;
        SetIdentity(identity);
        ApplyTransforms(data, identity, moved);
        for (SGUIMesh& mesh : data.meshes) mesh.flags &= ~uint32_t(mfUpload);
        data.childTransformDirty = false;
    }
}

void CGUIDrawable::FullCollection()
{
    CGUIGraphicsRoot& data = *rootData;
    data.collectPending = false;
    data.Clear();
    // Newly collected vertices are still in their source coordinates, so each drawable has to be
    // transformed again.
    ForEachNonRoot([](CGUIDrawable& d) { d.collected.transformDirty = true; });
    CollectDrawable(data, false);
    data.SortDrawOrder();
    for (SGUIMesh& mesh : data.meshes) mesh.flags = mfReselect | mfUpload;
    data.partsDirty = data.childTransformDirty = true;
    data.collectAll = false;
    // Marks made before now are met by the full collection; left standing, they would collect the
    // same geometry a second time.
    ClearRecollectFlags(true);
}

void CGUIDrawable::CollectPending(CGUIGraphicsRoot& root)
{
    // Deferred releases come first, as they need the records of the old geometry, which
    // CollectDrawable clears.
    ReleasePendingSubtrees();
    struct SWalk {
        static void Visit(CGUIDrawable& d, CGUIGraphicsRoot& root)
        {
            SGUICollected& c = d.collected;
            if (c.recollectAll) {
                const bool ownOnly = c.recollectOwnOnly;
                d.CollectDrawable(root, ownOnly);
                if (!ownOnly) {
                    d.MarkTransformDirty();
                    d.MarkPartsDirty(true);
                    // CollectDrawable has already taken in the subtree; walking on would append
                    // marked children twice.
                    return;
                }
                d.collected.transformDirty = true;
                d.MarkPartsDirty(false);
            } else if (c.recollectCaption && !d.separateText) {
                d.CollectCaption(root);
                d.collected.transformDirty = true;
                d.MarkPartsDirty(false);
            }
            for (int i = 0; i < d.GetChildCount(); ++i) {
                CGUIDrawable* child = d.ChildDrawable(i);
                if (!child->IsTopLevelOrRoot()) Visit(*child, root);
            }
        }
    };
    SWalk::Visit(*this, root);
    root.childTransformDirty = true;
    ClearRecollectFlags(true);
    // This follows the walk, since a mesh emptied by a release may have been filled again by it.
    DropEmptyMeshes(root);
    root.collectPending = false;
}

void CGUIDrawable::DropEmptyMeshes(CGUIGraphicsRoot& root)
{
    // Vertex counts of 40, 0 and 12 give the new numbers 0, -1 and 1, so records in mesh 2 move to
    // mesh 1. Releasing a mesh's last vertices removes their records too, so -1 is not handed on.
    // The erase below keeps the order of the rest, as the new numbers require.
    std::vector<int32_t> newIndex(root.meshes.size(), -1);
    int32_t kept = 0;
    for (size_t m = 0; m < root.meshes.size(); ++m)
        if (root.meshes[m].vertexCount > 0) newIndex[m] = kept++;
    if (size_t(kept) == root.meshes.size()) return;
    ForEachNonRoot([&](CGUIDrawable& d) {
        for (auto& list : d.collected.ranges)
            for (SGUIVertexRange& range : list) range.mesh = newIndex[size_t(range.mesh)];
        for (SGUIPartRecord& part : d.collected.parts) part.mesh = newIndex[size_t(part.mesh)];
    });
    root.meshes.erase(std::remove_if(root.meshes.begin(), root.meshes.end(),
                                     [](const SGUIMesh& mesh) { return mesh.vertexCount == 0; }),
                      root.meshes.end());
    root.SortDrawOrder();
}

// Part selection --------------------------------------------------------------

void CGUIDrawable::SelectParts(CGUIGraphicsRoot& root)
{
    // A hidden drawable hides its subtree, while one that is clipped away gives up just its own
    // parts and its children are still tested.
    if (IsHidden()) return;
    if (!IsClippedAway()) {
        for (const SGUIPartRecord& part : collected.parts) {
            SGUIMesh& mesh = root.meshes[size_t(part.mesh)];
            if (!(mesh.flags & mfReselect)) continue;
            if (!part.alwaysShown && !IsPartShownInState(part.name.c_str(), visualState)) continue;
            const auto begin = mesh.indices.begin() + part.firstIndex;
            mesh.visible.insert(mesh.visible.end(), begin, begin + part.indexCount);
        }
    }
    if (IsDisabled() && !drawChildrenWhenDisabled) return;
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (!child->IsTopLevelOrRoot()) child->SelectParts(root);
    }
}

// Transforms ------------------------------------------------------------------

void CGUIDrawable::ComputeTransform(const float* parentMatrix)
{
    // The result maps the drawable's coordinates to its graphics root's. A root gets no
    // translation of its own, as it is drawn at its absolute place, and parentMatrix is not read
    // for it.
    Matrix m;
    SetIdentity(m);
    const bool isRoot = IsTopLevelOrRoot();
    if (!isRoot) Translate(m, float(posX), float(posY), float(layer + depthOffset));
    if (rotation != 0.0f) {
        // Mode 0 turns about the middle, halved in whole units: a width of 25 puts the pivot at
        // 12.
        const float px = pivotMode == 0 ? float(width / 2) : pivotX;
        const float py = pivotMode == 0 ? float(height / 2) : pivotY;
        // The last factor acts first: the pivot is moved to the origin, the turn made there, and
        // the pivot moved back.
        Translate(m, px, py, 0.0f);
        RotateZ(m, rotation);
        Translate(m, -px, -py, 0.0f);
    }
    if (isRoot)
        std::copy(m, m + 16, collected.transform);
    else
        Multiply(parentMatrix, m, collected.transform);
}

// The glyphs are sampled one texel a pixel without filtering: a quad whose
// corner falls between pixels (a GUI scaled by 5/6 puts whole units at
// sixths of a pixel) has pixel centres on its texels' edges, where a row or
// column of strokes can be sampled twice and its neighbour not at all.
// Each quad of the caption's list (four corners, the top-left first) moves
// by less than a pixel so that its top-left corner lies on a pixel corner
// of the desktop's frame. The quads lie in the frame of their graphics root
// (a top-level window, or a list's row drawn as a root of its own), which
// is drawn at its absolute place: that place counts towards the pixel grid,
// or a row at a part of a pixel has its glyphs put between the pixels.
void CGUIDrawable::SnapGlyphQuads(SGUIMesh& mesh, const SGUIVertexRange& range) const
{
    const DesktopWnd* desktop = GetDesktop();
    if (!desktop || !desktop->IsVirtualOn()) return;
    const CGUIDrawable* root = this;
    while (!root->IsTopLevelOrRoot() && root->ParentDrawable()) root = root->ParentDrawable();
    const float scaleX = desktop->GetScaleX(), scaleY = desktop->GetScaleY();
    const float offsetX = float(desktop->GetOffsetX()) + float(root->GetAbsoluteX()) * scaleX;
    const float offsetY = float(desktop->GetOffsetY()) + float(root->GetAbsoluteY()) * scaleY;
    const size_t stride = size_t(mesh.vertexSize);
    for (int32_t quad = range.first; quad + 3 < range.first + range.count; quad += 4) {
        const float* corner = &mesh.display[size_t(quad) * stride];
        // At a scale of 5/6 with no offset, a corner at 7 falls on pixel 5.833 and rounds to 6, a
        // shift of 0.167 pixels. Divided by the scale that is 0.2 units, and 7.2 * 5/6 is 6.
        const float px = corner[0] * scaleX + offsetX, py = corner[1] * scaleY + offsetY;
        const float dx = (std::round(px) - px) / scaleX, dy = (std::round(py) - py) / scaleY;
        for (int32_t v = quad; v < quad + 4; ++v) {
            float* out = &mesh.display[size_t(v) * stride];
            out[0] += dx, out[1] += dy;
        }
    }
}

void CGUIDrawable::TransformLists(CGUIGraphicsRoot& root) const
{
    // Positions are computed from source into display, so repeated transforms, and the snapping,
    // start afresh each time instead of adding up.
    const float* m = collected.transform;
    Matrix lists[4];
    for (auto& list : lists) std::copy(m, m + 16, list);
    if (modelHolder) {
        const bool alongX = modelHolder->GetOrientation() == CGUIModel::moLeftRight;
        float w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        CGUIModel::GetModelExtent(modelHolder->GetModel(0), w0, h0);
        CGUIModel::GetModelExtent(modelHolder->GetModel(1), w1, h1);
        const float extent0 = alongX ? w0 : h0, extent1 = alongX ? w1 : h1;
        const float count = float(modelHolder->GetComponentSize());
        if (modelHolder->GetModel(0) && (modelScaleX != 1.0f || modelScaleY != 1.0f))
            Scale(lists[0], modelScaleX, modelScaleY, 1.0f);
        // The second list is stretched count times along the orientation and the third is put at
        // its end. With extents of 10 and 4 and a count of 5, the second runs from 10 to 30 and
        // the third starts at 30.
        if (alongX) {
            Translate(lists[1], extent0, 0, 0);
            Scale(lists[1], count, 1, 1);
            Translate(lists[2], extent0 + count * extent1, 0, 0);
        } else {
            Translate(lists[1], 0, extent0, 0);
            Scale(lists[1], 1, count, 1);
            Translate(lists[2], 0, extent0 + count * extent1, 0);
        }
    }
    Translate(lists[3], float(text.GetX()), float(text.GetY()), kCaptionFrontDepth);
    for (int list = 0; list < 4; ++list) {
        const float* a = lists[list];
        for (const SGUIVertexRange& range : collected.ranges[list]) {
            SGUIMesh& mesh = root.meshes[size_t(range.mesh)];
            const size_t stride = size_t(mesh.vertexSize);
            for (int32_t v = range.first; v < range.first + range.count; ++v) {
                const float* in = &mesh.source[size_t(v) * stride];
                float* out = &mesh.display[size_t(v) * stride];
                const float x = in[0], y = in[1], z = in[2];
                out[0] = a[0] * x + a[4] * y + a[8] * z + a[12];
                out[1] = a[1] * x + a[5] * y + a[9] * z + a[13];
                out[2] = a[2] * x + a[6] * y + a[10] * z + a[14];
            }
            // Snapping needs the quad's place in the root's frame, so it follows the transform of
            // the range.
            if (list == 3) SnapGlyphQuads(mesh, range);
            mesh.flags |= mfUpload;
        }
    }
}

void CGUIDrawable::ApplyTransforms(CGUIGraphicsRoot& root, const float* parentMatrix, bool parentChanged)
{
    // A changed matrix enters the matrices of the children, so the change is passed down; a
    // subtree without changes is walked but keeps its display vertices. UpdateCollectedGraphics
    // passes parentChanged as true for a moved root.
    const bool changed = collected.transformDirty || parentChanged;
    if (changed) {
        ComputeTransform(parentMatrix);
        TransformLists(root);
        collected.transformDirty = false;
    }
    for (int i = 0; i < GetChildCount(); ++i) {
        CGUIDrawable* child = ChildDrawable(i);
        if (!child->IsTopLevelOrRoot()) child->ApplyTransforms(root, collected.transform, changed);
    }
}
