// The two vorekan sides: the expedition and the rebels.
#include <vector>

#include "StratGameLib/fractions/FractionKinds.h"
#include "StratGameLib/fractions/FractionSupport.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/missions/MissionTypes.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib//database/GlobeRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Each table names the other vorekan side first and the ferals second. The side's own Tick hands
// its table to GrabOnSchedule on every call.
constexpr SGrabSchedule kExpeditionGrabs[] = {{864, 12096, gsRetRebel}, {5184, 18144, gsFerals}};
constexpr SGrabSchedule kRebelGrabs[] = {{864, 14688, gsRetExpedition}, {11232, 18144, gsFerals}};

// Without a barracks the call does nothing, so a change of status can still run to its end.
void RetireRaceOf(EGameSide side)
{
    if (CStratBarracks* barracks = GStratBarracks()) barracks->RetireRaceOfSide(side);
}

void CancelAfterRebelAlliance()
{
    if (CEntityManager* entities = GEntityManager()) entities->CancelDelay("AfterRebelAlliance");
}

}  // namespace

// The order of the two names matters: GetCaptiveName reads the soldier at index 0 and the leader
// at index 1.
CFractionVorekan::CFractionVorekan(EGameSide sideValue, const char* soldier, const char* leader)
    : CFraction(sideValue), captives{soldier, leader}
{}

// cs counts from one: 1 picks captives[0], the soldier, and 2 picks captives[1], the leader. The
// range test comes first, so no other value reaches the array.
const char* CFractionVorekan::GetCaptiveName() const { return cs == 1 || cs == 2 ? captives[cs - 1] : ""; }

void CFractionVorekan::NextCaptive() { cs = fractions::NextFreeCaptive(cs, 2, kNoCaptive, captives); }

void CFractionVorekan::LoseWar()
{
    using namespace fractions;
    CFraction::LoseWar();
    ActivateStoryTrigger("VorekanTech1Prereq");
    // Tested before VorekanTech2Prereq is triggered below, so the answer is not coloured by that
    // trigger. The loot is started only while the entity is inactive.
    if (!IsEntityActive("T_VorekanTechnologies2")) ActivateStoryTrigger("VorekanTechnologyLoot");
    ActivateStoryTrigger("VorekanTech2Prereq");
}

CFractionRetExpedition::CFractionRetExpedition()
    : CFractionVorekan(gsRetExpedition, "ExpeditionSoldierCaptive", "ExpeditionLeaderCaptive")
{
    // The listener keeps a bare pointer to this object, so the fraction has to stay at its
    // address. CFractions holds it by value and cannot be copied.
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
}

void CFractionRetExpedition::Tick()
{
    CFraction::Tick();
    if (AutoOfferDue(*this)) MakeOffer(true, okUnsolicited);
    GrabOnSchedule(kExpeditionGrabs);
}

void CFractionRetExpedition::SetRelationshipStatus(int statusIndex, bool offerAgain, bool)
{
    using namespace fractions;
    CFraction::SetRelationshipStatus(statusIndex, offerAgain, true);
    // Read back after the base call, so the reactions below follow the relationship now in force
    // and not the index that was asked for.
    const int type = GetRelationshipType();
    if (type == rtWar) RetireRaceOf(gsRetExpedition);
    if (type == rtAlliance) {
        ActivateStoryTrigger("VorekanTech1Prereq");
        ActivateStoryTrigger("VorekanTech2Prereq");
    }
}

bool CFractionRetExpedition::Arrive(bool& war) { return ArriveThroughScript(*this, state, "RetExpeditionArrive", war); }

void CFractionRetExpedition::OnStory(const tvk::CString& name)
{
    if (name != "ExpeditionArrives") return;
    // Starts as false, so unless Arrive sets it, the peaceful trigger is chosen. The return value
    // of Arrive is not used here.
    bool war = false;
    Arrive(war);
    ActivateStoryTrigger(war ? "ExpeditionArrivesWar" : "ExpeditionArrivesPeace");
}

CFractionRetRebel::CFractionRetRebel() : CFractionVorekan(gsRetRebel, "RebelSoldierCaptive", "RebelLeaderCaptive")
{
    ListenToStory([this](const tvk::CString& name) { OnStory(name); });
    // The fractions are built before the territories, and a territory's
    // index is its template's: the main base is drawn among the templates.
    const CTerritoryTemplateList* templates = GetTerritoryTemplateList();
    CStratRandom* random = GRandom();
    if (!templates || !random) return;
    // With the flag at 0, 1, 0, 1 over four templates the candidates are 1 and 3, and a draw of 1
    // makes territory 3 the main base.
    std::vector<int> candidates;
    for (size_t i = 0; i < templates->list.size(); ++i)
        if (templates->list[i].vorekanrebelspreading == 1) candidates.push_back(static_cast<int>(i));
    // Keeps the draw and the indexing below away from an empty list. The main base fields then
    // keep the values they had before.
    if (candidates.empty()) return;
    mainBaseConcept = true;
    mainBaseOwner = true;
    mainBaseTerritoryOffs = candidates[static_cast<size_t>(random->IRand(static_cast<int>(candidates.size())))];
}

void CFractionRetRebel::Tick()
{
    CFraction::Tick();
    // Unlike the expedition, the rebels make no automatic offer while the relationship is rtOther.
    // AutoOfferDue is not even asked then.
    if (GetRelationshipType() != rtOther && AutoOfferDue(*this)) MakeOffer(true, okUnsolicited);
    GrabOnSchedule(kRebelGrabs);
}

void CFractionRetRebel::SetRelationshipStatus(int statusIndex, bool offerAgain, bool)
{
    using namespace fractions;
    CFraction::SetRelationshipStatus(statusIndex, offerAgain, true);
    const int type = GetRelationshipType();
    // The early return matters: falling through would reach CancelAfterRebelAlliance and cancel
    // the delay of the very entity triggered here. Every other relationship type, war included,
    // does cancel it.
    if (type == rtAlliance) {
        ActivateStoryTrigger("VorekanTech1Prereq");
        ActivateStoryTrigger("AfterRebelAlliance");
        return;
    }
    if (type == rtWar) RetireRaceOf(gsRetRebel);
    CancelAfterRebelAlliance();
}

void CFractionRetRebel::OnStory(const tvk::CString& name)
{
    if (name == "RebelsNeighbour")
        MakeOffer(true, okUnsolicited);
    else if (name == "T_VorekanRebelSoldierInterrogation" || name == "T_VorekanExpeditionSoldierInterrogation")
        ActivateStoryTrigger("VorekanRebelInterrogation");
}

int CFractionRetExpedition::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The base part is written as a nested record through this reference. The expedition adds
    // state and cs, the rebels only cs; the captive names are left out, since the constructors
    // supply them.
    CFraction& base = *this;
    return jrx::MDSRecordOf(this, flags, archive, "CFractionRetExpedition", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base), jrx::MDSField("(int&)state", state),
                            jrx::MDSField("(int&)cs", cs));
}

int CFractionRetRebel::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    CFraction& base = *this;
    return jrx::MDSRecordOf(this, flags, archive, "CFractionRetRebel", fieldName, objFlags,
                            jrx::MDSRecordField("(CFraction&)(*this)", base), jrx::MDSField("(int&)cs", cs));
}
