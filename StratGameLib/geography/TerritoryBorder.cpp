/*
 * Works out how each border line looks on the globe and hangs the result in the globe scene,
 * besides loading and saving the borders. Synchronize drives the drawing: side styles come from
 * the two territories' owner, visibility and selection, geometry from the points and adjoining
 * borders, and both form a key into the model cache. Only a missing key builds meshes and a model.
 * Territories are found through the stored indices, or through the ids in editor mode, so the
 * territory list must be filled before indices are taken from ids. List, selection, geosphere and
 * scene come from global accessors that may return null, which leaves a border undrawn or without
 * a node.
 */
#include "StratGameLib/geography/TerritoryBorder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/SavedInPlace.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/globe/Geosphere.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/globe/LoadedGlobe.h"
#include "StratGameLib/selection/GeoSelection.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// In degrees. A main slot beyond this on either side makes IsFirstTerritoryOnRight treat the line
// as possibly crossing the 180 degree meridian.
constexpr float kWrapLongitude = 150.0f;

// The border colour each side shows its owner's borders in.
constexpr CGeosphere::EBorderColour kOwnerColours[gsLast] = {
    CGeosphere::kWhite, CGeosphere::kBlue,  CGeosphere::kGreen, CGeosphere::kYellow, CGeosphere::kPurple,
    CGeosphere::kRed,   CGeosphere::kGreen, CGeosphere::kRed,   CGeosphere::kYellow, CGeosphere::kPurple};

// The border material of `owner`'s colour; -1 without a geosphere.
int BorderMaterialOf(int owner)
{
    // An owner outside the colour table also gives -1, which keeps the index below within its
    // bounds.
    const CGeosphere* geosphere = GGeosphere();
    if (!geosphere || owner < 0 || owner >= gsLast) return -1;
    return geosphere->GetBorderMaterials()[size_t(kOwnerColours[owner])];
}

// Null for an unresolved border too: its index -1 arrives as the largest unsigned value and fails
// the size test.
const CTerritory* ListedTerritory(unsigned index)
{
    CTerritoryList* territories = GTerritoryList();
    return territories && index < territories->Size() ? &territories->At(index) : nullptr;
}

bool IsVisible(const CTerritory* territory) { return territory && territory->visibility == tvVisible; }

// Hovering counts as selection, so a border reacts in the same way to both.
bool IsSelectedOrHovered(const CTerritory* territory)
{
    const CGeoSelection* selection = GGeoSelection();
    return territory && selection &&
           (selection->IsSelected(CGeoSelection::kTerritory, territory->offs) ||
            selection->IsHovered(CGeoSelection::kTerritory, territory->offs));
}

}  // namespace

// The destructor body runs before the caches are destroyed, so the node is deleted while the model
// it shows still exists.
CTerritoryBorderRenderer::~CTerritoryBorderRenderer() { DeleteNode(); }

void CTerritoryBorderRenderer::DeleteNode()
{
    // Without a loaded scene the pointer is merely dropped.
    if (CGeosphereScene* scene = LoadedGlobeScene()) scene->DeleteNode(node);
    node = nullptr;
}

// The renderer's own copy operations do not carry this back pointer over, so each constructor sets
// it to the new object.
CTerritoryBorder::CTerritoryBorder() { renderer.border = this; }

// The renderer is left out of the initialisers and starts empty. Segment vectors and bounds are
// copied with the points they were computed from, so they need no UpdateArcVectors.
CTerritoryBorder::CTerritoryBorder(const CTerritoryBorder& other)
    : points(other.points),
      territoryId{other.territoryId[0], other.territoryId[1]},
      editor(other.editor),
      segmentVectors(other.segmentVectors),
      bounds(other.bounds)
{
    territoryIndex[0] = other.territoryIndex[0];
    territoryIndex[1] = other.territoryIndex[1];
    renderer.border = this;
}

CTerritoryBorder& CTerritoryBorder::operator=(const CTerritoryBorder& other)
{
    // Assigning a border to itself would otherwise throw away its caches and node.
    if (this == &other) return *this;
    points = other.points;
    territoryId[0] = other.territoryId[0];
    territoryId[1] = other.territoryId[1];
    territoryIndex[0] = other.territoryIndex[0];
    territoryIndex[1] = other.territoryIndex[1];
    editor = other.editor;
    segmentVectors = other.segmentVectors;
    bounds = other.bounds;
    renderer.meshCache.clear();
    renderer.modelCache.clear();
    // The copied look is rebuilt by the next Synchronize.
    renderer.DeleteNode();
    return *this;
}

bool CTerritoryBorder::IsBetween(const std::string& first, const std::string& second) const
{
    return (territoryId[0] == first && territoryId[1] == second) ||
           (territoryId[0] == second && territoryId[1] == first);
}

const std::string& CTerritoryBorder::GetSecondTerritoryId(const std::string& id) const
{
    // The result is the neighbour only if `id` is one of the border's two; a foreign id gives
    // territoryId[0].
    return territoryId[0] != id ? territoryId[0] : territoryId[1];
}

unsigned CTerritoryBorder::GetSecondTerritoryIndex(unsigned index) const
{
    return static_cast<unsigned>(static_cast<unsigned>(territoryIndex[0]) == index ? territoryIndex[1]
                                                                                   : territoryIndex[0]);
}

unsigned CTerritoryBorder::GetTerritoryIndex(int i) const
{
    // The mask keeps the subscript at 0 or 1. In editor mode the id is looked up at each call, so
    // the stored index may be out of date there.
    if (!editor) return static_cast<unsigned>(territoryIndex[i & 1]);
    const CTerritoryList* territories = GTerritoryList();
    return static_cast<unsigned>(territories ? territories->FindIndex(territoryId[i & 1]) : -1);
}

void CTerritoryBorder::SetTerritoryIds(const std::string& first, const std::string& second)
{
    territoryId[0] = first;
    territoryId[1] = second;
    const CTerritoryList* territories = GTerritoryList();
    territoryIndex[0] = territories ? territories->FindIndex(first) : -1;
    territoryIndex[1] = territories ? territories->FindIndex(second) : -1;
}

const CTerritoryBorderPoint& CTerritoryBorder::GetPoint(unsigned index) const
{
    if (index >= points.size()) throw std::out_of_range("invalid vector<T> subscript");
    return points[index];
}

bool CTerritoryBorder::IsResolved() const { return territoryIndex[0] >= 0 && territoryIndex[1] >= 0; }

void CTerritoryBorder::Select(ETerritorySelection selection)
{
    for (CTerritoryBorderPoint& point : points) point.SetSelection(selection);
}

void CTerritoryBorder::Suspend()
{
    // The caches stay, so UnSuspend can find an unchanged look again and only has to add a node.
    renderer.DeleteNode();
    for (CTerritoryBorderPoint& point : points) point.DeleteMarker();
}

void CTerritoryBorder::ComputeSideStyles(SBorderSideStyle& a, SBorderSideStyle& b) const
{
    // Every early return below relies on this reset: draw stays 0 and the side is not drawn.
    a = {};
    b = {};
    if (editor) {
        a = {1, 0, gsHuman, false, false};
        b = {1, 1, gsHuman, false, false};
        return;
    }
    if (!IsResolved()) return;
    const CTerritory* t0 = ListedTerritory(GetTerritoryIndex(0));
    const CTerritory* t1 = ListedTerritory(GetTerritoryIndex(1));
    if (!t0 || !t1) return;
    a.owner = t0->owner;
    b.owner = t1->owner;
    a.selected = IsSelectedOrHovered(t0);
    b.selected = IsSelectedOrHovered(t1);
    const bool visible0 = IsVisible(t0);
    const bool visible1 = IsVisible(t1);
    if (!visible0 && !visible1) return;
    // Between two territories of one owner the line appears only for a selected or hovered side.
    // With both visible and only the first hovered, a.draw is 1 and b.draw 0.
    if (t0->owner == t1->owner) {
        a.draw = a.selected && visible0;
        b.draw = b.selected && visible1;
    } else if (visible0 && visible1) {
        // Different owners, both visible: each side shows its own owner's colour.
        a.draw = 1;
        b.draw = 1;
    } else if (visible0 && (a.selected || t0->owner == gsHuman)) {
        // With only one territory visible, its side is drawn if it is selected or the player's;
        // the hidden territory's side never is.
        a.draw = 1;
    } else if (visible1 && (b.selected || t1->owner == gsHuman)) {
        b.draw = 1;
    }
    // After the exchange `a` describes the territory right of the line, with its owner, draw and
    // selection. `swapped` records this so that BuildSideGeometry can find the territory again.
    const bool swap = !IsFirstTerritoryOnRight();
    if (swap) std::swap(a, b);
    a.swapped = b.swapped = swap;
    a.side = 0;
    b.side = 1;
}

bool CTerritoryBorder::IsFirstTerritoryOnRight() const
{
    const CTerritory* t0 = ListedTerritory(GetTerritoryIndex(0));
    const CTerritory* t1 = ListedTerritory(GetTerritoryIndex(1));
    const CTerritorySlot* main0 = t0 ? t0->At(tsMain) : nullptr;
    const CTerritorySlot* main1 = t1 ? t1->At(tsMain) : nullptr;
    if (!main0 || !main1) return false;
    // The second main slot serves only this test and the null check; the side is judged from the
    // first.
    const bool wrap =
        std::fabs(main0->position.longitude) > kWrapLongitude || std::fabs(main1->position.longitude) > kWrapLongitude;
    const auto plane = [wrap](const CGeoPoint& p) {
        // Makes longitudes continuous across the meridian: 170 and -170 become 170 and 190. It is
        // applied only near the meridian, since around longitude 0 it would tear -5 and 5 apart
        // into 355 and 5.
        return jrx::SVec2{wrap && p.longitude < 0.0f ? p.longitude + 360.0f : p.longitude, p.lattitude};
    };
    const jrx::SVec2 m0 = plane(main0->position);
    int right = 0;
    int left = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const jrx::SVec2 p = plane(points[k].position);
        const jrx::SVec2 q = plane(points[k + 1].position);
        // Negative when the main slot lies right of the direction from p to q. For p (0, 0), q (0,
        // 10) and a slot at (5, 5) it is 0 * 5 - 10 * 5 = -50, so right. A slot exactly on the
        // line counts as left.
        const float cross = (q.x - p.x) * (m0.y - p.y) - (q.y - p.y) * (m0.x - p.x);
        ++(cross < 0.0f ? right : left);
    }
    // A tie gives false, as does a missing main slot, and the sides are then swapped.
    return right > left;
}

std::list<CGeoPoint> CTerritoryBorder::ContinuationAt(const CGeoPoint& point, const CTerritory* own,
                                                      const CTerritory* other) const
{
    // The own territory's borders are tried first, the other's only when none of them continues
    // the line.
    CGeoPoint found;
    if ((own && FindContinuation(point, own->borderList, found)) ||
        (other && FindContinuation(point, other->borderList, found)))
        return {found};
    return {};
}

SBorderSideGeometry CTerritoryBorder::BuildSideGeometry(const SBorderSideStyle& style) const
{
    SBorderSideGeometry geometry{style, {}};
    // A single point has no segment, and the unsigned subtraction below would wrap round.
    if (points.size() < 2) return geometry;
    // Undoes the exchange: side 0 of a swapped border belongs to territory 1 - 0 = 1.
    const int ownSide = style.swapped ? 1 - style.side : style.side;
    const CTerritory* own = ListedTerritory(GetTerritoryIndex(ownSide));
    const CTerritory* other = ListedTerritory(GetTerritoryIndex(1 - ownSide));
    const size_t last = points.size() - 2;
    for (size_t k = 0; k <= last; ++k) {
        SBorderSegment segment{points[k].position, points[k + 1].position, {}, {}};
        // Inner segments continue along this border; only its two ends look at adjoining ones.
        // With four points, `last` is 2: segment 0 searches for its `before`, segment 2 for its
        // `after`. The geometry thus depends on which adjoining borders are drawn, and a change
        // there shows here only after this border is synchronized again.
        segment.before =
            k > 0 ? std::list<CGeoPoint>{points[k - 1].position} : ContinuationAt(points.front().position, own, other);
        segment.after = k < last ? std::list<CGeoPoint>{points[k + 2].position}
                                 : ContinuationAt(points.back().position, own, other);
        geometry.segments.push_back(std::move(segment));
    }
    return geometry;
}

bool CTerritoryBorder::FindContinuation(const CGeoPoint& point, const std::vector<CTerritoryBorder*>& borders,
                                        CGeoPoint& continuation) const
{
    for (const CTerritoryBorder* border : borders) {
        // This border is in the same lists and would match its own end. VisuallyVisible computes
        // styles only, so the search does not recurse into geometry.
        if (border == this || border->points.size() < 2 || !VisuallyVisible(border)) continue;
        const std::vector<CTerritoryBorderPoint>& line = border->points;
        if (line.front().position.IsSamePoint(point, kContinuationTolerance)) {
            continuation = line[1].position;
            return true;
        }
        if (line.back().position.IsSamePoint(point, kContinuationTolerance)) {
            continuation = line[line.size() - 2].position;
            return true;
        }
    }
    return false;
}

RibbonMeshRef CTerritoryBorder::BuildSideMesh(const SBorderSideGeometry& geometry) const
{
    const SRibbonStyle style{SRibbonStyle::kBorderRibbon, geometry.style.side};
    jrx::MeshBase* mesh = nullptr;
    bool first = true;
    for (const SBorderSegment& segment : geometry.segments) {
        jrx::MeshBase* piece = nullptr;
        BuildRibbon(style, piece, segment.start, segment.end, kLineRadius, segment.before, segment.after, 1.0f, 1.0f,
                    first ? 1.0f : 0.0f);
        first = false;
        AppendRibbonPiece(mesh, piece);
    }
    return HoldRibbonMesh(mesh);
}

std::shared_ptr<SBorderModel> CTerritoryBorder::BuildModel(const SBorderDrawKey& key)
{
    auto model = std::make_shared<SBorderModel>();
    for (const SBorderDrawKey::SSide* side : {&key.a, &key.b}) {
        if (!side->drawn) continue;
        const auto cached = std::find_if(renderer.meshCache.begin(), renderer.meshCache.end(),
                                         [side](const auto& entry) { return entry.first == side->geometry; });
        RibbonMeshRef mesh = cached != renderer.meshCache.end() ? cached->second : nullptr;
        // The iterator is tested, not the mesh, so a null mesh is remembered as well. When one
        // side changes, the other's mesh is reused.
        if (cached == renderer.meshCache.end()) {
            mesh = BuildSideMesh(side->geometry);
            renderer.meshCache.emplace_back(side->geometry, mesh);
        }
        model->parts.emplace_back(mesh, side->material);
    }
    std::vector<std::pair<jrx::MeshBase*, int>> parts;
    for (const auto& [mesh, material] : model->parts) parts.emplace_back(mesh.get(), material);
    model->model = HoldRibbonModel(MakeRibbonModel(parts));
    return model;
}

void CTerritoryBorder::Synchronize()
{
    SBorderSideStyle a;
    SBorderSideStyle b;
    ComputeSideStyles(a, b);
    SBorderDrawKey key;
    // An undrawn side keeps its default values in the key, so changes to it do not produce new
    // models. For a drawn side the whole style counts, including `selected`.
    for (auto [style, side] : {std::pair{&a, &key.a}, std::pair{&b, &key.b}}) {
        side->drawn = style->draw != 0;
        if (!side->drawn) continue;
        side->material = BorderMaterialOf(style->owner);
        side->geometry = BuildSideGeometry(*style);
    }
    std::shared_ptr<SBorderModel> model;
    for (const auto& entry : renderer.modelCache)
        if (entry.first == key) model = entry.second;
    if (!model) {
        model = BuildModel(key);
        renderer.modelCache.emplace_back(key, model);
    }
    CGeosphereScene* scene = LoadedGlobeScene();
    // The model is already cached here, so a later call with a scene can use it.
    if (!scene) return;
    // The old node goes first, or both looks would hang in the scene.
    scene->DeleteNode(renderer.node);
    renderer.node = scene->AddBorderNode(scene->GetBorderNode(), model->model.get());
}

int CTerritoryBorder::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    constexpr int kFileGroup = CTerritoryBorderList::kFileGroup;
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "TerritoryBorder", fieldName, groupMask,
        jrx::MDSField("points", points, true).InGroups(kFileGroup),
        jrx::MDSField("territoryIndex[0]", territoryIndex[0]).InGroups(kFileGroup),
        jrx::MDSField("territoryIndex[1]", territoryIndex[1]).InGroups(kFileGroup),
        jrx::MDSField("territoryId[0]", territoryId[0]).InGroups(kFileGroup),
        jrx::MDSField("territoryId[1]", territoryId[1]).InGroups(kFileGroup), jrx::MDSField("editor", editor));
    // A damaged record keeps what was read, so the vectors follow it too.
    if (flags & jrx::kMDSLoad) UpdateArcVectors();
    return result;
}

void CTerritoryBorder::OnBeforeSave(int /*objFlags*/)
{
    // The border's own ids are passed back in, so only the indices can change.
    if (GStratGame()) SetTerritoryIds(territoryId[0], territoryId[1]);
}

void CTerritoryBorder::UpdateArcVectors()
{
    // n points give n - 1 segment entries, while the ball covers all n points.
    segmentVectors.clear();
    std::vector<jrx::SVec3> unitVectors;
    for (size_t j = 0; j < points.size(); ++j) {
        unitVectors.push_back(points[j].position.GetUnitVector());
        if (j + 1 < points.size())
            segmentVectors.push_back(GetArcVectors({points[j].position, points[j + 1].position}));
    }
    bounds = GetBoundingBall(unitVectors);
}

bool VisuallyVisible(const CTerritoryBorder* border)
{
    // Computed afresh from the territories, so the order in which borders are synchronized does
    // not affect continuations.
    SBorderSideStyle a;
    SBorderSideStyle b;
    border->ComputeSideStyles(a, b);
    return a.draw != 0 || b.draw != 0;
}

void CTerritoryBorderList::Load() { LoadPlanetFile(*this, kFile, kFileGroup); }

void CTerritoryBorderList::ResolveIndices(const char* source)
{
    int unresolved = 0;
    for (CTerritoryBorder& border : borders) {
        // Without a territory list both indices become -1 and every border counts as unresolved.
        // Unresolved borders stay in the vector.
        border.SetTerritoryIds(border.territoryId[0], border.territoryId[1]);
        if (!border.IsResolved()) ++unresolved;
    }
    if (unresolved > 0)
        tvk::LogPrintf("planet: %d borders of \"%s\" name no territory; they are left out\n", unresolved, source);
}

void CTerritoryBorderList::Synchronize()
{
    for (CTerritoryBorder& border : borders) border.Synchronize();
}

void CTerritoryBorderList::Suspend()
{
    for (CTerritoryBorder& border : borders) border.Suspend();
}

void CTerritoryBorderList::UnSuspend()
{
    for (CTerritoryBorder& border : borders) border.UnSuspend();
}

namespace {

// The save's borders, read in place (SavedInPlace.h): territories point
// into them.
int LoadSavedBorders(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int groupMask, bool)
{
    const auto load = [&](CTerritoryBorder& border, bool) {
        return border.Serialize(flags, archive, tvk::CString(), groupMask);
    };
    return LoadSavedInPlace(archive, name, *static_cast<std::vector<CTerritoryBorder>*>(value), "border", load);
}

}  // namespace

int CTerritoryBorderList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // Two entries share the name "borders". The one in the file group replaces the vector's
    // contents; this one loads into the existing elements, because replacing them could leave the
    // territories' border pointers dangling.
    const jrx::SMDSEntry saved{"borders",         &borders, &jrx::mds::SaveEntry<std::vector<CTerritoryBorder>>,
                               &LoadSavedBorders, false,    true};
    return jrx::MDSRecordOf(this, flags, archive, "CTerritoryBorderList", fieldName, groupMask,
                            jrx::MDSField("borders", borders, true).InGroups(kFileGroup), saved,
                            jrx::MDSField("editor", editor));
}
