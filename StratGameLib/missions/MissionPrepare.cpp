// Preparing a mission's battle: day time, hostility, enemy power and the
// choice of the tactical map and objective.
#include <cmath>
#include <vector>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/Hostility.h"
#include "StratGameLib/missions/MissionDayTime.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/math/Angles.h"

namespace {

// Added to a map's score when the map is null or has no scene template or ground. Since ChooseMap
// takes the lowest score, this is a penalty and not a ban: if every candidate carries it, one of
// them is still chosen.
constexpr float kUnplayableMap = 100000.0f;
constexpr float kDryPlanet = 0.001f;
constexpr float kDryFloodFactor = 9.0f;

// Returns the first positive term in the order map, scene template, ground; the terms are not
// summed. With positive weights, a map played twice costs 2 * MissionMapWasPlayed however often
// its template or ground was used, and the ground counts only when neither the map nor its
// template was played.
float SanctionTerm(const SubMap& map, const SubScenetemplate& sceneTemplate, const SubGroundtype& ground)
{
    const CMissionList* missions = GMissionList();
    if (!missions) return 0.0f;
    const float terms[] = {
        static_cast<float>(missions->GetMapSanction(map.name.CStr())) * MissionMapWasPlayed,
        static_cast<float>(missions->GetSceneTemplateSanction(sceneTemplate.name.CStr())) * SceneTemplateWasPlayed,
        static_cast<float>(missions->GetGroundSanction(ground.name.CStr())) * GroundTypeWasPlayed,
    };
    for (const float term : terms)
        if (term > 0.0f) return term;
    return 0.0f;
}

// Scores how far the map's half terraform level lies from the present flood level. The absolute
// distance makes a map that is too wet cost as much as one equally too dry, and keeps a negative
// difference out of the power.
float FloodTerm(const SubMap& map)
{
    const CTerritorySetup* setup = GTerritorySetup();
    const float flood = setup ? setup->GetFloodLevel() : 0.0f;
    const float distance = std::fabs(map.GetHalfTerraformLevel() - flood);
    const float t = std::pow(2.0f * distance * missionChooseBalancing, terraformExponent);
    // The same mismatch weighs less as the water rises: at flood 0 the term is t * 9, at flood 0.5
    // it is t / 2 and at flood 1 it is t / 3.
    return flood < kDryPlanet ? t * kDryFloodFactor : t / (2.0f * flood + 1.0f);
}

}  // namespace

float ScoreMap(const SubMap& map)
{
    const SubScenetemplate* sceneTemplate = map.GetSceneTemplate();
    const SubGroundtype* ground = sceneTemplate ? sceneTemplate->GetGroundType() : nullptr;
    if (!ground) return kUnplayableMap;
    return SanctionTerm(map, *sceneTemplate, *ground) + FloodTerm(map);
}

// Returns 0 when the mark still stands at exactly longitude 0 and latitude 0, which is read as no
// position; PrepareDataForTacticalGame then keeps the stored day time.
int CMissionListItem::GetDayTime() const
{
    const float longitude = mark.GetPosition().GetLongitude();
    const float lattitude = mark.GetPosition().GetLattitude();
    if (longitude == 0.0f && lattitude == 0.0f) return 0;
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    // Battles at these two Veskaran base purposes are fought by day wherever the sun is. The test
    // for a negative index keeps a mission without a purpose from matching a base index that is
    // itself negative.
    if (purposes && placePurposeTypeIndex >= 0 &&
        (placePurposeTypeIndex == purposes->GetVeskaranMainBaseIndex() ||
         placePurposeTypeIndex == purposes->named[CPlacePurposeTypeList::kVeskaranBase]))
        return kMissionDay;
    const float lon = longitude * jrx::kRadiansPerDegree;
    const float lat = lattitude * jrx::kRadiansPerDegree;
    // Unit vector from the globe's centre to the mark, with z through the pole. Latitude 0 and
    // longitude 90 give about (0, 1, 0), which faces the fallback sun and is day; longitude -90
    // gives (0, -1, 0) and night.
    const jrx::SVec3 up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // Without a geosphere the sun stands where a new globe scene puts it.
    const CGeosphereScene* scene = GGeosphereScene();
    const jrx::SVec4 light = scene ? scene->GetLightDir() : jrx::SVec4{0.0f, 1.0f, 0.0f, 0.0f};
    const jrx::SVec3 sun{light.x, light.y, light.z};
    // Only the sign of the dot product matters, so the light need not have unit length. A mark
    // exactly on the border, with product 0, gets night.
    return up.x * sun.x + up.y * sun.y + up.z * sun.z > 0.0f ? kMissionDay : kMissionNight;
}

// The day time must be settled first because it selects the day or night hostility below. Repeated
// calls refresh the time, hostility and enemy power, while the map is drawn only once as long as
// the prepared flag stands.
void CMissionListItem::PrepareDataForTacticalGame()
{
    if (const int time = GetDayTime()) dayTime = time;
    if (const CTimeAndDate* clock = GTimeAndDate()) veskarDaysSinceTheBeginning = clock->GetVeskarDay();
    const CHostility* cycle = GHostility();
    if (IsStoryPhaseMission() || !cycle)
        hostility = 0.0f;
    else
        hostility = static_cast<float>(dayTime == kMissionNight ? cycle->GetNightHostility(*this)
                                                                : cycle->GetDayHostility(*this));
    // The enemy is the side that is not human: the defender when the human attacks, otherwise the
    // attacker.
    const CFraction* enemy = FractionOf(attacker == gsHuman ? defender : attacker);
    enemyPower = enemy ? enemy->GetPower() : 0.0f;
    // A story mission keeps the map its story gave it. One given none (the
    // gate's defence at Solmere Peak once the gates' theory is known)
    // chooses one as the other missions do: without a map its battle could
    // be neither won nor lost.
    const bool storyMap = (type == mtStory || type == mtStoryUrgent) && GetMap();
    if (storyMap || dataWasPreparedForTacticalGame) return;
    dataWasPreparedForTacticalGame = true;
    ChooseMap();
}

// Adds each candidate's own score from the map list to ScoreMap and keeps the lowest total.
void CMissionListItem::ChooseMap()
{
    const CMapList* maps = GetMapList();
    CStratRandom* random = GRandom();
    if (!maps || !random) return;
    std::vector<int> candidates;
    std::vector<float> scores;
    maps->CollectMapsForObjective(candidates, scores, objectiveTypeIndex, placePurposeTypeIndex);
    int chosen = -1;
    float best = 0.0f;
    for (size_t i = 0; i < candidates.size() && i < scores.size(); ++i) {
        const SubMap* map = maps->GetItem(candidates[i]);
        const float score = scores[i] + (map ? ScoreMap(*map) : kUnplayableMap);
        // The first candidate is taken whatever its score; after that only a strictly lower one
        // replaces it, so totals 3, 1, 1 choose the second and equal maps go to the earlier one.
        if (chosen < 0 || score < best) {
            chosen = candidates[i];
            best = score;
        }
    }
    // With no candidate for this objective and purpose, the draw is over the whole map list, so
    // the chosen map may have no matching objective.
    if (chosen < 0) chosen = random->IRand(static_cast<int>(maps->list.size()));
    const SubMap* map = maps->GetItem(chosen);
    // Leaving before the setters means the objective type, map and map objective are set together
    // or not at all.
    if (!map || !GetObjectiveType()) return;
    std::vector<int> objectives;
    map->FindObjectives(objectives, objectiveTypeIndex);
    // Picks at random among the map's objectives of the wanted type, or takes index 0 when it has
    // none, which also avoids a draw from an empty range.
    const int objective =
        objectives.empty() ? 0 : objectives[static_cast<size_t>(random->IRand(static_cast<int>(objectives.size())))];
    SetObjectiveTypeIndex(objectiveTypeIndex);
    SetMapIndex(chosen);
    SetMapObjectiveIndex(objective);
}
