/*
 * Keeps the scene nodes of one platform in step with its game data. Create links the platform and
 * makes its node, which later calls need: without it Refresh and BuildCupola return at once.
 * Refresh then rebuilds the buildings, the pedestal and the cupola from the platform's records.
 * The pedestal, walls and grid hang below the platform node, while buildings and pipes are placed
 * by the cell anchors' own scene positions. buildingNodes runs parallel to the platform's building
 * records, so an offset finds both the record and its node.
 */
#include "StratGameLib/basescene/BaseScenePlat.h"

#include "StratGameLib/base/Base.h"
#include "StratGameLib/basescene/BaseScene.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"

namespace {

const char* const kPedestalFree = "Game/Models/Strategic/Base/Buildings/podstavec_1.txt";
const char* const kPedestalCovered = "Game/Models/Strategic/Base/Buildings/podstavec_2.txt";
const char* const kPipe = "Game/Models/Strategic/Base/Buildings/aquaduct.txt";
// Per side, the lower and the upper part.
const char* const kWall[2] = {"Game/Models/Strategic/Base/Buildings/kopule_0_v01.txt",
                              "Game/Models/Strategic/Base/Buildings/kopule_1_v01.txt"};
// Indexed like kWall, so BuildCupola can swap one table for the other on each side.
const char* const kDoor[2] = {"Game/Models/Strategic/Base/Buildings/kopule_door_0_v01.txt",
                              "Game/Models/Strategic/Base/Buildings/kopule_door_1_v01.txt"};
const char* const kPlatNodeName = "Plat";
const char* const kWallNodeName = "Kopule";
const char* const kPipeNodeName = "Roura";
const char* const kPipeTemplates[] = {"Aqua", "CisternAquaUpgrade"};

constexpr float kTint[4] = {0.0f, 0.0f, 1.0f, 0.5f};
constexpr float kNoTint[4] = {1.0f, 1.0f, 1.0f, 0.0f};
// The closed roof over a building under construction wears the building
// sites' colour: from above, the work shows through the cupola.
constexpr float kUnfinishedRoofTint[4] = {0.85f, 0.7f, 0.2f, 0.6f};

// The neighbour each side faces (row, column offsets), and its turn.
constexpr int kSideStep[CBaseScenePlat::kSides][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
// Same order as kSideStep: side 1 faces the row before and is turned by 90 degrees.
constexpr float kSideDegrees[CBaseScenePlat::kSides] = {0.0f, 90.0f, 180.0f, 270.0f};
// Sides that face a corner platform: (side, row, column).
constexpr int kCornerSides[][3] = {{0, 0, 1}, {0, 4, 1}, {1, 1, 0}, {1, 1, 4},
                                   {2, 0, 3}, {2, 4, 3}, {3, 3, 0}, {3, 3, 4}};
// The five platforms of the base's centre.
constexpr int kCentral[][2] = {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}};

bool IsCentralCell(int row, int column)
{
    for (const auto& c : kCentral)
        if (c[0] == row && c[1] == column) return true;
    return false;
}

bool HasPipe(const CBasePlatBuilding& building)
{
    for (const char* id : kPipeTemplates)
        if (building.templateStringId == id) return true;
    return false;
}

jrx::SMat4_4 Translation(const jrx::SVec3& position)
{
    jrx::SMat4_4 m;
    m.SetIdentity();
    m.SetTranslation(position);
    return m;
}

// The GUI's sound source when sound is on (the GUI's engine runs), else -1.
int GuiSoundSource(CNewSoundEngine*& engine)
{
    // Any link of this chain may be missing; the engine then comes out null and the result is -1.
    // A result of 0 or more therefore implies a usable engine pointer, on which SetTint relies.
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    CGUIWndManager* gui = window ? window->GetGUI() : nullptr;
    engine = gui ? gui->GetSoundEngine() : nullptr;
    return engine && engine->IsStarted() ? gui->GetGUISoundSource() : -1;
}

}  // namespace

void CBaseScenePlat::Create(CBaseScene& owner, int platRow, int platColumn)
{
    Reset();
    scene = &owner;
    row = platRow;
    column = platColumn;
    plat = &owner.GetBase().GetPlat(static_cast<unsigned>(row), static_cast<unsigned>(column));
    const CBaseSceneHelpers::SEntry& entry = owner.GetHelpers().Plat(row, column);
    // `plat` is already linked here, but platNode stays null, and that is what marks a platform
    // that shows nothing.
    if (plat->type == bptDisabled || !entry.set) return;
    anchor = entry.position;
    platNode = owner.AddEmptyNode(nullptr);
    if (!platNode) return;
    platNode->SetName(kPlatNodeName, false);
    const jrx::SMat4_4 at = Translation(anchor);
    owner.SetNodeTransform(platNode, &at);
    gridNode = owner.AddModel(owner.GetCellGridModel(), platNode, nullptr, 0, false, false, true);
    // The grid is only picked, never drawn.
    owner.HideNode(gridNode);
}

void CBaseScenePlat::Reset()
{
    shownType = -1;
    platNode = gridNode = pedestalNode = nullptr;
    for (auto& side : walls) side[0] = side[1] = nullptr;
    buildingNodes.clear();
    pipeNodes.clear();
}

bool CBaseScenePlat::Refresh(bool force)
{
    if (!platNode || plat->type == bptDisabled) return false;
    if (!force && !plat->changed) return false;
    plat->changed = 0;
    // The first refresh after Reset finds -1 and reports no change of kind. Later a change matters
    // beyond this platform, since the neighbours choose doors by its type.
    const bool kindChanged = shownType != -1 && shownType != plat->type;
    shownType = plat->type;
    DestroyBuildingNodes();
    // Every record gets an entry, also one without a model, so that the index in buildingNodes
    // equals the offset.
    for (unsigned offset = 0; offset < plat->Size(); ++offset) AddBuildingModel(static_cast<int>(offset));
    // The rebuilt nodes have lost the selection tint. It can be set again only after the loop,
    // because SetTint looks the node up by offset.
    const CBaseMode& mode = scene->GetBase().GetMode();
    if (mode.baseMode == CBaseMode::kBuilding && mode.selPlatX == row && mode.selPlatY == column)
        HighlightBuilding(mode.selValue);
    ReplacePedestal();
    BuildCupola();
    return kindChanged;
}

void CBaseScenePlat::DestroyBuildingNodes()
{
    for (jrx::SceneNode* node : buildingNodes) scene->DeleteNode(node);
    for (jrx::SceneNode* node : pipeNodes) scene->DeleteNode(node);
    buildingNodes.clear();
    pipeNodes.clear();
}

void CBaseScenePlat::AddBuildingModel(int offset)
{
    jrx::SceneNode* node = nullptr;
    const CBasePlatBuilding& building = plat->GetBuilding(static_cast<unsigned>(offset));
    // The building's first cell, rows then columns, names the anchor.
    int first = -1;
    // The scan stops at the lowest cell the building fills. If that is cell 6, the anchor is the
    // one of cell x = 1, y = 2.
    for (int cell = 0; cell < CBaseSceneHelpers::kCells && first < 0; ++cell)
        if (plat->slots[cell].filled && plat->slots[cell].offset == offset) first = cell;
    if (building.GetMode() != CBasePlatBuilding::emNone && building.GetTemplate() && first >= 0) {
        const CBaseSceneHelpers::SEntry& cell = scene->GetHelpers().Cell(
            row, column, first / CBaseSceneHelpers::kCellsPerSide, first % CBaseSceneHelpers::kCellsPerSide);
        if (cell.set) {
            const jrx::SMat4_4 at = Translation(cell.position);
            node = scene->AddModelAt(building.GetModel(), kBuildingNodeName, nullptr, at);
            if (HasPipe(building))
                if (jrx::SceneNode* pipe = scene->AddModelAt(kPipe, kPipeNodeName, nullptr, at))
                    pipeNodes.push_back(pipe);
        }
    }
    // Appended even when null; skipping it would shift the entries of all later buildings. Pipes
    // need no such order, so pipeNodes holds real nodes only.
    buildingNodes.push_back(node);
}

void CBaseScenePlat::ReplacePedestal()
{
    scene->DeleteNode(pedestalNode);
    pedestalNode = nullptr;
    // Stays null for a central platform that is not inner, which then gets no pedestal. Other
    // platforms that are not inner show the covered one as soon as a building fills cell (0, 0).
    const char* model = nullptr;
    if (plat->type == bptInner)
        model = kPedestalCovered;
    else if (!IsCentralCell(row, column))
        model = plat->GetOffs(0, 0) >= 0 ? kPedestalCovered : kPedestalFree;
    if (!model) return;
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    // The identity matrix puts the pedestal right at the anchor, since its parent, the platform
    // node, already carries that translation.
    pedestalNode = scene->AddModelAt(model, kPlatNodeName, platNode, identity);
}

bool CBaseScenePlat::HasDoor(int side) const
{
    // Side 0 of platform (2, 0) would face column -1, so it is a plain wall. The bounds test must
    // come before GetPlat, which takes unsigned indices.
    const int r = row + kSideStep[side][0], c = column + kSideStep[side][1];
    if (r < 0 || c < 0 || r >= CBaseSceneHelpers::kPlatsPerSide || c >= CBaseSceneHelpers::kPlatsPerSide) return false;
    // Side 0 of platform (0, 1) faces (0, 0), which is inside the grid but a corner, so it gets no
    // door either.
    for (const auto& corner : kCornerSides)
        if (corner[0] == side && corner[1] == row && corner[2] == column) return false;
    return scene->GetBase().GetPlat(static_cast<unsigned>(r), static_cast<unsigned>(c)).type == bptInner;
}

void CBaseScenePlat::DestroyWalls()
{
    for (auto& side : walls)
        for (jrx::SceneNode*& node : side) {
            scene->DeleteNode(node);
            node = nullptr;
        }
}

void CBaseScenePlat::BuildCupola()
{
    if (!platNode) return;
    // Comes before the type test, so that a platform that is no longer inner loses its walls.
    DestroyWalls();
    if (plat->type != bptInner) return;
    const bool roofs = scene->GetHighlight().roofsShown != 0;
    const bool unfinished = HoldsUnfinishedBuilding();
    for (int side = 0; side < kSides; ++side) {
        jrx::SMat4_4 turn;
        turn.SetIdentity();
        // One model serves all four sides: it is turned about the z axis around the platform's
        // anchor.
        turn.SetRotationDeg(kSideDegrees[side], jrx::SVec3{0.0f, 0.0f, 1.0f});
        const char* const* parts = HasDoor(side) ? kDoor : kWall;
        // Without roofs only the lower part is made, and the upper entry keeps the null that
        // DestroyWalls left.
        for (int upper = 0; upper < (roofs ? 2 : 1); ++upper) {
            walls[side][upper] = scene->AddModelAt(parts[upper], kWallNodeName, platNode, turn);
            jrx::SceneNode* node = walls[side][upper];
            // The kind is tested before the cast, because only a model node has mix colours. Lower
            // parts are never tinted.
            if (upper && unfinished && node &&
                (node->GetKind() & jrx::SceneNode::kModelNode) == jrx::SceneNode::kModelNode) {
                const float(&c)[4] = kUnfinishedRoofTint;
                static_cast<jrx::SceneModelNode*>(node)->SetMixColorAll(c[0], c[1], c[2], c[3]);
            }
        }
    }
}

bool CBaseScenePlat::HoldsUnfinishedBuilding() const
{
    // One such building is enough to tint the upper parts on all four sides.
    for (unsigned offset = 0; offset < plat->Size(); ++offset)
        if (plat->GetBuilding(offset).GetMode() == CBasePlatBuilding::emInConstruction) return true;
    return false;
}

void CBaseScenePlat::SetTint(int offset, const float (&colour)[4], bool withSound)
{
    // Selections may name an offset with no entry, such as -1; they are ignored, as is a null
    // entry below.
    if (offset < 0 || static_cast<size_t>(offset) >= buildingNodes.size()) return;
    jrx::SceneNode* node = buildingNodes[static_cast<size_t>(offset)];
    if (!node || (node->GetKind() & jrx::SceneNode::kModelNode) != jrx::SceneNode::kModelNode) return;
    static_cast<jrx::SceneModelNode*>(node)->SetMixColorAll(colour[0], colour[1], colour[2], colour[3]);
    if (!withSound) return;
    // Reached only when a node was really tinted, so a building that shows nothing makes no sound.
    const CBuildingTemplate* t = plat->GetBuilding(static_cast<unsigned>(offset)).GetTemplate();
    CNewSoundEngine* engine = nullptr;
    const int source = GuiSoundSource(engine);
    if (t && source >= 0) engine->PlaySound(source, t->workSoundId);
}

void CBaseScenePlat::HighlightBuilding(int offset) { SetTint(offset, kTint, true); }

void CBaseScenePlat::UnhighlightBuilding(int offset) { SetTint(offset, kNoTint, false); }

int CBaseScenePlat::PickCell(const jrx::SVec3& origin, const jrx::SVec3& direction) const
{
    const jrx::CBasicModel* grid = scene ? scene->GetCellGridModel() : nullptr;
    const jrx::MeshBase* mesh = grid && gridNode ? grid->GetMesh(0) : nullptr;
    if (!mesh) return -1;
    // The platform node is only moved, never turned, so the ray enters the
    // grid's space by the anchor alone.
    const jrx::SVec3 o = origin - anchor;
    // The grid is flat: where the ray crosses its plane must lie inside it.
    if (direction.z == 0.0f) return -1;
    // In the grid's space the plane is z = 0: o.z = 500 and direction.z = -1000 give t = 0.5. As t
    // counts in lengths of `direction`, a value above 1 lies beyond the ray's end.
    const float t = -o.z / direction.z;
    const jrx::SVec3 p = o + t * direction;
    constexpr float kHalf = CBaseScene::kGridHalf;
    if (t < 0.0f || t > 1.0f || p.x < -kHalf || p.x > kHalf || p.y < -kHalf || p.y > kHalf) return -1;
    // Each cell is one part of the mesh, so the part's index is the answer: part 6 is cell x = 1,
    // y = 2.
    for (int part = 0; part < mesh->GetGroupCount(); ++part) {
        const jrx::SPrimitiveGroup& group = mesh->GetGroup(part);
        // Three indices make a triangle; the bound leaves out an incomplete one at the end.
        for (int i = 0; i + 2 < group.indexCount; i += 3) {
            float hit = 0.0f;
            if (jrx::RayHitsTriangleAt(o, direction, mesh->GetPosition(int(group.Index(i))),
                                       mesh->GetPosition(int(group.Index(i + 1))),
                                       mesh->GetPosition(int(group.Index(i + 2))), hit) &&
                hit <= 1.0f)
                return part;
        }
    }
    return -1;
}
