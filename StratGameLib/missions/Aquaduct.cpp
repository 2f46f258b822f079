/*
 * Runs the aqueduct's storyline and draws its route on the globe. While water is delivered, Tick
 * may start an attack; while it is not, Tick sends reserve warnings instead. StartAttack adds a
 * mission to the mission list, and UpdateDeliveryState derives the delivering flag from the number
 * of active attack missions. Tick does not refresh that flag by itself, so UpdateDeliveryState has
 * to be called whenever such a mission begins or ends. The globe nodes are separate from this
 * state and are rebuilt from the route points.
 */
#include "StratGameLib/missions/Aquaduct.h"

#include <algorithm>
#include <list>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GlobeMaterials.h"
#include "StratGameLib/globe/GlobeRibbon.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

// Each name serves two neighbouring segments, so the table needs kSegments / 2 entries, and its
// order fixes which segment lies where.
const char* const kSegmentTerritories[] = {"Ashvale Lowlands", "Brevia", "Frost Reach", "North Pole"};
constexpr int kFirstAttackSegment = 1;
constexpr int kSecondAttackSegment = 2;
constexpr int kEvenSegmentSlot = tsSpecial1;
constexpr int kOddSegmentSlot = tsSpecial1 + 1;
constexpr uint32_t kAttackPhase = 2;
constexpr uint32_t kAttackPeriod = 6 * CStratGame::kTicksPerDay;
constexpr int kFeralsAttackPercent = 50;
constexpr int kFeralsAfterFirstGate = 1;
constexpr int kReserveDaysWithCistern = 3;
constexpr int kReserveDays = 7;
constexpr int kMsgWaterStopped = 0;
constexpr int kMsgWaterReserve = 2;
// Lifts the ribbon slightly above the globe's radius so that it does not coincide with the
// surface.
constexpr float kRouteHeight = 1.0001f;

}  // namespace

int CAquaductPoint::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "CAquaductPoint", fieldName, objFlags,
        jrx::MDSRecordField("position", position, CAquaduct::kFileGroup).InGroups(CAquaduct::kFileGroup),
        jrx::MDSField("editor", editor));
}

CAquaduct::CAquaduct() { LoadLocation(); }

CAquaduct::~CAquaduct() { RemoveGlobeModel(); }

void CAquaduct::LoadLocation()
{
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    // -1 stands for a missing file system or file, so that absence and a failed read meet in the
    // same test below.
    const int result =
        files && files->FileExists(kFile) == 1 ? jrx::_MDSLoad_FromFile(*this, files, kFile, kFileGroup) : -1;
    // The file gives the route only; the storyline starts afresh.
    delivering = true;
    tickNoDelivering = 0;
    active = true;
    noAttackYet = true;
    missionCount = 0;
    std::fill(std::begin(activated), std::end(activated), 0u);
    if (result == 0) return;
    // A failed read may have stored some points already, and a partial route must not be drawn.
    points.clear();
    visible = true;
    tvk::LogPrintf("aqueduct: \"%s\" cannot be read (%d); the aqueduct has no route\n", kFile, result);
}

int CAquaduct::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CAquaduct", fieldName, objFlags,
                            jrx::MDSField("delivering", delivering),
                            jrx::MDSAsIntField("tickNoDelivering", tickNoDelivering), jrx::MDSField("active", active),
                            jrx::MDSField("noAttackYet", noAttackYet), jrx::MDSField("missionCount", missionCount),
                            jrx::MDSField("activated", activated), jrx::MDSField("visible", visible),
                            jrx::MDSField("points", points, true).InGroups(kFileGroup));
}

CTerritory* CAquaduct::GetSegmentTerritory(int segment)
{
    CTerritoryList* territories = GTerritoryList();
    // The range test has to come before the division: -1 / 2 is 0 in C++ and would name the first
    // territory. Segment 5 gives entry 2, "Frost Reach".
    if (!territories || segment < 0 || segment >= kSegments) return nullptr;
    return territories->Get(kSegmentTerritories[segment / 2]);
}

void CAquaduct::UpdateDeliveryState()
{
    const unsigned attacks = GetMissionCount(mtAquaductAttack, msActive, gsLast);
    if (delivering && attacks == 0) tickNoDelivering = GetStratTick();
    delivering = attacks == 0;
    // Comes after the flag is set, so that whatever reads IsDelivering during the update sees the
    // new state.
    if (CResourceList* resources = GResourceList()) resources->water.Update();
}

int CAquaduct::GetWaterReserveDays() const
{
    // Without a game or a base there is no cistern to find, and the longer reserve applies.
    const CBase* base = StratGameExists() ? GBase() : nullptr;
    const bool cistern =
        base && (base->GetBuildingCount("Aqua", CBasePlatBuilding::emBuilt, false, false) > 0 ||
                 base->GetBuildingCount("CisternAquaUpgrade", CBasePlatBuilding::emInConstruction, false, false) > 0);
    return cistern ? kReserveDaysWithCistern : kReserveDays;
}

void CAquaduct::Tick()
{
    if (!active) return;
    if (!delivering) {
        const int days = GetWaterReserveDays();
        // The comparison is for equality, so a warning goes out on one exact tick per day and the
        // ticks between send nothing. With 7 reserve days, the tick two days after
        // tickNoDelivering sends 5 and the one seven days after sends 0; later ticks match no day.
        // The reserve is read anew each tick, so a base change in between alters the number sent.
        for (int day = 0; day <= days; ++day) {
            if (GetStratTick() == tickNoDelivering + static_cast<uint32_t>(day) * CStratGame::kTicksPerDay) {
                SendMsgWater(kMsgWaterReserve, days - day);
                break;
            }
        }
        return;
    }
    const CFractions* fractions = GFractions();
    // The first attack does not wait for the six-day rhythm, but starts on the first tick after
    // the robots' own attack. This line is reached only while delivering, so a turn of the rhythm
    // that falls within an active attack is passed over and not made up later.
    if (fractions && fractions->robots.IsAfterFirstAttack() && (noAttackYet || StratEvery(kAttackPhase, kAttackPeriod)))
        StartAttack();
}

int CAquaduct::ChooseOldestSegment() const
{
    int oldest = -1;
    for (int segment = 0; segment < kSegments; ++segment) {
        const CTerritory* territory = GetSegmentTerritory(segment);
        if (!territory || territory->owner == gsHuman || territory->flooded) continue;
        // Segments never attacked hold 0 and therefore come before those attacked later. With <=
        // the later of two equals wins: if all eight qualify and hold 0, segment 7 is chosen, and
        // the next time segment 6.
        if (oldest < 0 || activated[segment] <= activated[oldest]) oldest = segment;
    }
    return oldest;
}

void CAquaduct::StartAttack()
{
    CMission mission;
    mission.type = mtAquaductAttack;
    mission.attacker = gsRobots;
    mission.defender = gsHuman;
    mission.dayTime = 1;
    const CFractions* fractions = GFractions();
    if (fractions && fractions->ferals.GetState() == kFeralsAfterFirstGate) {
        CStratRandom* random = GRandom();
        // Of the remainders 0 to 99, those below 50 give the attack to the ferals; without a
        // generator the robots keep it.
        if (random && random->Rand() % 100 < kFeralsAttackPercent) mission.attacker = gsFerals;
    }
    // The first attack takes segment 1 whenever its territory exists, without the owner and flood
    // tests that ChooseOldestSegment applies.
    int segment = noAttackYet && GetSegmentTerritory(kFirstAttackSegment) ? kFirstAttackSegment : ChooseOldestSegment();
    // Leaves noAttackYet and missionCount untouched, so a first attack that finds no segment is
    // tried again on the next tick.
    if (segment < 0) return;
    // missionCount is raised further down, so 1 here means that this is the second attack. Each
    // way of choosing a segment has checked its territory, which is why the pointer is used below
    // without a test.
    if (missionCount == 1 && GetSegmentTerritory(kSecondAttackSegment)) segment = kSecondAttackSegment;
    activated[segment] = GetStratTick();
    mission.SetTerritoryOffs(static_cast<int>(GetSegmentTerritory(segment)->GetOffs()));
    mission.SetSlotId(segment % 2 == 0 ? kEvenSegmentSlot : kOddSegmentSlot);
    SendMsgWater(kMsgWaterStopped, GetWaterReserveDays());
    if (const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList())
        mission.SetPlacePurposeTypeIndex(purposes->GetHumanAquaductIndex());
    if (const CObjectiveTypeList* objectives = GetObjectiveTypeList())
        mission.SetObjectiveTypeIndex(objectives->GetKillAllIndex());
    ++missionCount;
    if (CMissionList* missions = GMissionList()) missions->PushBack(mission);
    // Must follow PushBack: the state is counted from the mission list, and before that the new
    // attack would not be included.
    UpdateDeliveryState();
    noAttackYet = false;
}

void CAquaduct::NewGame()
{
    // Only the drawing is switched on here; the storyline values are the ones LoadLocation set at
    // construction.
    visible = true;
    UpdateGlobeModel();
}

void CAquaduct::Deactivate()
{
    active = false;
    visible = false;
    RemoveGlobeModel();
    // The attacks have to be disabled before the state is updated. Otherwise they would still
    // count as active and delivery would stay off, with Tick no longer doing anything because
    // active is false.
    DeactivateMissionsOfType(mtAquaductAttack);
    UpdateDeliveryState();
}

void CAquaduct::RemoveGlobeModel()
{
    // While the game goes down its scene may already be gone.
    if (CGeosphereScene* scene = GLoadedGeosphereScene()) {
        scene->DeleteNode(lineNode);
        scene->DeleteNode(sourceNode);
    }
    // Cleared even when there is no scene, so that no pointer to a node of a vanished scene is
    // kept.
    lineNode = nullptr;
    sourceNode = nullptr;
}

void CAquaduct::UpdateGlobeModel()
{
    // Removing comes before the tests, so a call while the aqueduct is hidden also clears an old
    // drawing, and repeated calls do not pile up nodes.
    RemoveGlobeModel();
    CGeosphereScene* scene = GLoadedGeosphereScene();
    if (!visible || !scene || points.empty()) return;
    const SRibbonStyle style{SRibbonStyle::kAqueductRibbon, 0};
    jrx::MeshBase* mesh = nullptr;
    // One piece is built for each pair of neighbouring points, with the points just outside the
    // pair passed along where they exist. For four points, piece 1 runs from point 1 to 2 and gets
    // points 0 and 3. Writing i + 1 < size() avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        std::list<CGeoPoint> before;
        std::list<CGeoPoint> after;
        if (i > 0) before.push_back(points[i - 1].position);
        if (i + 2 < points.size()) after.push_back(points[i + 2].position);
        jrx::MeshBase* piece = nullptr;
        BuildRibbon(style, piece, points[i].position, points[i + 1].position, CGeosphereScene::kRadius * kRouteHeight,
                    before, after, 1.0f, 1.0f, 0.0f);
        AppendRibbonPiece(mesh, piece);
    }
    jrx::SMat4_4 matrix;
    scene->GetMarkMatrix(points.back().position, 1.0f, 0.0f, matrix);
    const CPGraphicList* graphics = GetPGraphicList();
    const std::string source = graphics ? graphics->GetFile("build_aquaduct_source") : std::string();
    sourceNode = scene->AddMarkModel(scene->GetAquaductNode(), source.c_str(), false, &matrix, false);
    const int material = globe_materials::CreateAqueductMaterial();
    jrx::CBasicModel* model = MakeRibbonModel({{mesh, material}});
    // Each release follows the last step that uses the object: mesh and material after the model
    // is made from them, the model after the scene has received it.
    ReleaseRibbonMesh(mesh);
    globe_materials::ReleaseMaterial(material);
    lineNode = scene->AddBorderNode(scene->GetAquaductNode(), model);
    ReleaseRibbonModel(model);
}
