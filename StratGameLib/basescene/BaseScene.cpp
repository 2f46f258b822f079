#include "StratGameLib/basescene/BaseScene.h"

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratShell.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/DummyModel.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/LightData.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "tvk/report/LogFacility.h"

namespace {

// The light record's fog values, set as they stand: (start, end, density,
// unused), then the fog colour.
constexpr float kFogParams[4] = {0.000025f, 0.6f, 0.0f, 0.0f};
constexpr float kFogColour[4] = {0.7f, 0.6f, 0.5f, 0.0f};
constexpr double kCameraNear = 100.0;
constexpr double kCameraFar = 160000.0;
constexpr float kPickReach = 1000000.0f;
const char* const kCellGridMaterial = "BaseCellGrid";

}  // namespace

CBaseScene::CBaseScene(CBase& base) : base(base) {}

CBaseScene::~CBaseScene() { DestroyScene(); }

void CBaseScene::Create()
{
    if (!modelManager) return;
    DestroyScene();
    CreateScene();
    SetLights();
    groundNode =
        AddModelFromFiles(nullptr, nullptr, kGroundModel, nullptr, nullptr, "BaseGroundNode", nullptr, 0, false);
    helpers.Fill(*this);
    if (scene->LoadSkyBox(kSkyBox) == 0) scene->ShowSkyBox(true);
    // Every model of the base is opaque and writes its depth, and the sky
    // box lies well inside the camera's far plane: the sky behind them is
    // the same picture for far fewer shaded pixels.
    scene->SetSkyBoxBehindSolids(true);
    BuildCellGrid();
    for (int p = 0; p < CBaseSceneHelpers::kPlats; ++p)
        platObjects[p].Create(*this, p / kPlatsPerSide, p % kPlatsPerSide);
    UpdateSceneBounds();
}

void CBaseScene::SetLights()
{
    // The scene object's default lights are the base's; the fog values follow.
    jrx::SLightData data = scene->GetLightData();
    for (int i = 0; i < 4; ++i) {
        data.fogParams[i] = kFogParams[i];
        data.fogColour[i] = kFogColour[i];
    }
    // The base has no omni lights: their slots stay parked and black, and
    // the advanced lights' loop over them, the dearest part of a pixel of a
    // base model, would add nothing to the picture.
    data.advancedLights = 0;
    scene->SetLightData(&data);
}

void CBaseScene::BuildCellGrid()
{
    // The grid is never drawn: a plain material without texture serves.
    auto* materials = dynamic_cast<jrx::CDummyMaterialManager*>(modelManager->GetDummyMaterialManager());
    const int material = materials ? materials->AddMaterial(kCellGridMaterial, nullptr) : -1;
    if (material == -1) return;
    cellGridModel = modelManager->CreateModel(jrx::CBasicModel::kDummyModel, false, 0);
    if (!cellGridModel) return;
    auto* mesh = new jrx::MeshBase;
    const int32_t format[jrx::kVertexComponents] = {3, 0, 3, 0, 0, 0, 0};
    constexpr int kSide = CBaseSceneHelpers::kCellsPerSide;
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(CBaseSceneHelpers::kCells * 4);
    mesh->AddPrimitiveGroups(CBaseSceneHelpers::kCells);
    // One primitive group per cell (x * 4 + y), so that the group a ray hits
    // names the cell.
    for (int cell = 0; cell < CBaseSceneHelpers::kCells; ++cell) {
        const float x0 = -kGridHalf + kCellSize * float(cell / kSide);
        const float y0 = -kGridHalf + kCellSize * float(cell % kSide);
        for (int corner = 0; corner < 4; ++corner) {
            const float u = (corner == 1 || corner == 2) ? 1.0f : 0.0f, v = corner >= 2 ? 1.0f : 0.0f;
            const float vertex[6] = {x0 + kCellSize * u, y0 + kCellSize * v, 0.0f, 0.0f, 0.0f, 1.0f};
            mesh->AddVertex(vertex);
        }
        const uint32_t first = uint32_t(cell * 4);
        const uint32_t indices[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices, 6);
        mesh->SetPrimitiveGroup(group, cell);
    }
    static_cast<jrx::DummyModel*>(cellGridModel)->AddMesh(mesh, material);
}

void CBaseScene::CreateCamera()
{
    auto* camera = new jrx::SceneCamera;
    if (camera->LoadAnimation(kCamera) != 0) tvk::LogPrintf("%s: the base camera does not load\n", kCamera);
    camera->SetDepthRange(kCameraNear, kCameraFar);
    hasDefaultCamera = camera->GetViewMatrix() != nullptr;
    if (hasDefaultCamera) defaultCamera = *camera->GetViewMatrix();
    SelectCamera(camera);
    if (!scene) delete camera;
}

void CBaseScene::DestroyScene()
{
    for (CBaseScenePlat& plat : platObjects) plat.Reset();
    highlight.Reset();
    helpers.Clear();
    groundNode = nullptr;
    SceneObject::DestroyScene();
    // The nodes that showed the grid held their own references.
    if (cellGridModel && modelManager) modelManager->ReleaseModel(cellGridModel, true);
    cellGridModel = nullptr;
}

void CBaseScene::Restore()
{
    Create();
    if (scene) CreateCamera();
    RefreshAllPlatforms(true);
    base.GetMode().Reset();
}

void CBaseScene::RefreshAllPlatforms(bool force)
{
    if (!scene) return;
    bool kindChanged = false;
    for (CBaseScenePlat& plat : platObjects) kindChanged = plat.Refresh(force) || kindChanged;
    if (kindChanged) RebuildCupolas();
}

void CBaseScene::RebuildCupolas()
{
    if (!scene) return;
    for (CBaseScenePlat& plat : platObjects) plat.BuildCupola();
}

void CBaseScene::SetHighlight(int platIndex, int buildingOffs, bool on)
{
    if (platIndex < 0 || platIndex >= CBaseSceneHelpers::kPlats) return;
    CBaseScenePlat& plat = platObjects[platIndex];
    if (on)
        plat.HighlightBuilding(buildingOffs);
    else
        plat.UnhighlightBuilding(buildingOffs);
}

bool CBaseScene::MouseRay(float x, float y, jrx::SVec3& origin, jrx::SVec3& direction) const
{
    if (!scene || !scene->GetCurrentCamera()) return false;
    // The frustum follows the camera as it is now, not as the last frame drew it.
    float viewport[4];
    jrx::UScene::SaveViewState(viewport);
    scene->ApplyCurrentCamera();
    scene->RefreshCurrentCameraFrustum();
    jrx::UScene::RestoreViewState(viewport);
    scene->PickRay(x, y, origin, direction);
    if (direction.LengthSq() == 0.0f) return false;
    direction.SetLength(kPickReach);
    return true;
}

const SubBuilding* CBaseScene::SelectedTemplate() const
{
    const CBaseMode& mode = base.GetMode();
    const CBuildingList* list = GetBuildingList();
    if (!list || (mode.baseMode != CBaseMode::kPlacing && mode.baseMode != CBaseMode::kUnavailable)) return nullptr;
    return list->GetItem(mode.selValue);
}

jrx::SceneNode* CBaseScene::AddModelAt(const char* file, const char* nodeName, jrx::SceneNode* parent,
                                       const jrx::SMat4_4& matrix)
{
    return AddModelFromFiles(parent, nullptr, file, nullptr, nullptr, nodeName, &matrix, 0, false);
}

void CBaseScene::Pick(float x, float y)
{
    jrx::SVec3 origin, direction;
    if (!MouseRay(x, y, origin, direction)) return;
    hoverKind = kHoverNothing;
    clickPending = 1;
    // Of the platforms whose grid the ray hits, the last one counts.
    const CBaseScenePlat* hit = nullptr;
    int part = -1;
    for (const CBaseScenePlat& plat : platObjects) {
        const int cell = plat.PickCell(origin, direction);
        if (cell < 0) continue;
        hit = &plat;
        part = cell;
    }
    if (!hit) return;
    const CBasePlat& plat = *hit->GetPlat();
    const int cellX = part / CBaseSceneHelpers::kCellsPerSide, cellY = part % CBaseSceneHelpers::kCellsPerSide;
    hoverPlatX = plat.platX;
    hoverPlatY = plat.platY;
    const int offs = plat.GetOffs(cellX, cellY);
    if (offs >= 0) {
        hoverKind = kHoverBuilding;
        hoverBuildingOffs = offs;
    } else {
        hoverKind = kHoverCell;
        hoverCellX = cellX;
        hoverCellY = cellY;
    }
}

void CBaseScene::MouseMove(float x, float y)
{
    if (!scene) return;
    highlight.UpdateHover(x, y);
    RefreshAllPlatforms(false);
    if (clickPending) ProcessClick();
}

void CBaseScene::ProcessClick()
{
    clickPending = 0;
    CBaseMode& mode = base.GetMode();
    if (hoverKind == kHoverBuilding) {
        if (mode.baseMode != CBaseMode::kPlacing) mode.SelectBuilding(hoverPlatX, hoverPlatY, hoverBuildingOffs);
        return;
    }
    if (mode.baseMode == CBaseMode::kPlacing) {
        const SubBuilding* t = SelectedTemplate();
        if (!t || !highlight.markerShown) return;
        CBasePlat& plat =
            base.GetPlat(static_cast<unsigned>(highlight.markerPlatX), static_cast<unsigned>(highlight.markerPlatY));
        if (!plat.CanBuild(*t, highlight.markerCellX, highlight.markerCellY)) return;
        plat.Build(*t, highlight.markerCellX, highlight.markerCellY, false);
        mode.Reset();
        GStratShell().RefreshBaseWindow();
        return;
    }
    if (mode.baseMode == CBaseMode::kBuilding && hoverKind != kHoverCell) return;
    mode.SelectPlat(base.GetPlat(static_cast<unsigned>(hoverPlatX), static_cast<unsigned>(hoverPlatY)).type ==
                    bptInner);
}
