#pragma once
// The ten kinds of fraction, one per side. Each fixes its side, overrides
// some virtual operations of CFraction and listens to the story: its
// constructor connects a handler to the entity manager's name signal (the
// connection ends with the fraction, since scripts can construct and
// destroy fractions). Story progress is one-way: `state` values only grow
// and the story flags are set once.
//
// Saved records, tagged with the class name (Serialize): the base record
// "(CFraction&)(*this)", then each kind's fields in declaration order
// ("(int&)" before the enumeration-like ints), except the human kind's,
// whose record order is given beside its fields. The nature forces and the
// servants save the plain "CFraction"; the vorekan sides save "(int&)state"
// (the expedition only) and "(int&)cs".
#include <string>
#include <vector>

#include "StratGameLib/fractions/Fraction.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// The ferals: the gate storyline, their attacks on the player's main base
// and their grabs of the other peoples' territories.
class CFractionFerals : public CFraction {
public:
    static constexpr int kNoCaptive = 6;

    CFractionFerals();
    void Tick() override;
    bool HasCaptive() const override { return cs != kNoCaptive; }
    const char* GetCaptiveName() const override;
    void NextCaptive() override;
    unsigned GetRetrieveItemCount() const override { return 2; }
    const char* GetRetrieveItemPrefix() const override { return "FeralArtifact"; }

    // 1 once the first gate opened.
    int GetState() const { return state; }
    // The story's attack on the destroyed ferals base; false until the
    // player may attack it. True also when a mission already runs there.
    bool TryBaseMission();
    void CreateFirstGateMission(int territoryOffs);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int state = 0;
    int cs = 1;  // current captive 1..5, kNoCaptive for none
    bool gateTheoryResearched = false;
    bool firstGateMissionCreated = false;

private:
    void OnStory(const tvk::CString& name);
    void OpenFirstGate();
    void CreateSolmerePeakMission();
    void AttackHumanMainBase();
};

// A trade source of the player: `value` resource levels a day from (or,
// negative, to) the side.
// Saved record "SSource": "(int&)side", "(int&)type", "value".
struct SSource {
    int side = gsNobody;
    int type = 0;  // resource type 1 (water) to 7 (energy)
    int value = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The player's side: trade income, terraforming, the moons and the gates.
class CFractionHuman : public CFraction {
public:
    CFractionHuman();
    // The daily terraforming step only.
    void Tick() override;
    // The index of "The Base"; -1 without it.
    int GetMainBaseTerritoryOffs() const override;

    bool HasSource(int otherSide, int type) const;
    void AddSource(int otherSide, int type, int value);
    // Erases the side's sources and refreshes the resources.
    void RemoveSources(int otherSide);
    int GetSourceCount() const { return static_cast<int>(sources.size()); }
    SSource& GetSource(int index) { return sources.at(static_cast<size_t>(index)); }
    const std::vector<SSource>& GetSources() const { return sources; }
    // Counts the terraform stations built (common) and upgraded (advanced).
    void CountTerraformStations();
    void SetOutOfWater() { outOfWater = true; }
    bool IsAbleToAttackDestroyedFeralsBase() const { return ableToAttackDestroyedFeralsBase; }
    // The design calls this RequestChitanMission.
    void SetFirstMoonAvailable() { firstMoonAvail = true; }
    // The design calls these CCrystalOffer::IsFirstOfferOpen and CCrystalOffer::IsSecondOfferOpen.
    bool CanTravelToFirstMoon() const;
    bool CanTravelToSecondMoon() const;
    // The mission of the next moon, and the soldiers' craft flies to it.
    // The design calls this CCrystalOffer::StartMission.
    void CreateMoonMission();
    void FirstMoonPassed();
    void BothMoonsPassed();
    void SetFirstMoonSuccessful(bool value);
    void SetSecondMoonSuccessful(bool value);
    void CloseGate(int territoryOffs);
    void CloseAllGates();
    void CreateGateDefenseMission(int territoryOffs);
    void CreateGateAttackMission(int territoryOffs);
    // The gate defences become gate attacks once the gate theory is known.
    void ConvertGateMissions();
    // The player attacks the rebels at once (a dialog's answer).
    // The design calls this StartMultiphaseMission.
    void StartRebelAttack();
    // The weights of the common and the advanced stations at terraforming
    // progress `a` (2 x the flood level).
    static void TerraformWeights(float a, float& common, float& advanced);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    // Record order: the two powers, dayProcessed, outOfWater, sources, the
    // six moon flags, ableToAttackDestroyedFeralsBase, gatesClosed.
    int terraformPowerCommon = 0;
    int terraformPowerAdvanced = 0;
    bool dayProcessed = false;
    bool outOfWater = false;
    bool ableToAttackDestroyedFeralsBase = false;
    bool gatesClosed = false;
    std::vector<SSource> sources;
    bool firstMoonAvail = false;
    bool secondMoonAvail = false;
    bool firstMoonPassed = false;
    bool secondMoonPassed = false;
    bool firstMoonSuccessful = false;
    bool secondMoonSuccessful = false;

private:
    void OnStory(const tvk::CString& name);
    void ReactToSecondShip();
    void Terraform();
};

// The veskarans: their arrival through the scripts, captures, rescues.
class CFractionVeskaran : public CFraction {
public:
    static constexpr int kNoCaptive = 3;
    // The story characters the three rescue missions free, in order.
    static const char* const kRescueCharacters[3];

    CFractionVeskaran();
    void Tick() override;
    // The base operation always breaking trade, then the veskarans' reaction.
    void SetRelationshipStatus(int statusIndex, bool offerAgain, bool breakTrade) override;
    void LoseWar() override;
    bool HasCaptive() const override { return cs != kNoCaptive; }
    const char* GetCaptiveName() const override;
    void NextCaptive() override;
    unsigned GetRetrieveItemCount() const override { return 3; }
    const char* GetRetrieveItemPrefix() const override { return "VeskaranArtifact"; }
    // False, changing nothing, while the veskarans terraform as enemies.
    bool UpdateWarStatus() override;

    bool CreateCaptureMission();
    bool CreateRescueMission(const char* character);
    // The first of the three rescue missions not created yet, at once
    // (developers' console); its creation tick is kept as the tick's
    // rescues keep theirs. False when all three exist or none could be made.
    bool CreateNextRescueMission();
    // Runs the script function "VeskaranArrive" once; see ArriveThroughScript.
    bool Arrive(bool& war);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int state = 0;  // 1 after the arrival
    int cs = 1;     // 1 soldier, 2 commander, kNoCaptive none
    bool rescue1 = false;
    bool rescue2 = false;
    bool rescue3 = false;
    int rescue1Time = 0;
    int rescue2Time = 0;

private:
    void OnStory(const tvk::CString& name);
    void Rescue();
};

// What the two vorekan sides share: two captives and the loss of the war.
class CFractionVorekan : public CFraction {
public:
    static constexpr int kNoCaptive = 3;

    CFractionVorekan(EGameSide side, const char* soldier, const char* leader);
    void LoseWar() override;
    bool HasCaptive() const override { return cs != kNoCaptive; }
    const char* GetCaptiveName() const override;
    void NextCaptive() override;

    int cs = 1;  // 1 soldier, 2 leader, kNoCaptive none

private:
    const char* captives[2];
};

// The vorekan expedition.
class CFractionRetExpedition : public CFractionVorekan {
public:
    CFractionRetExpedition();
    void Tick() override;
    void SetRelationshipStatus(int statusIndex, bool offerAgain, bool breakTrade) override;
    // Runs the script function "RetExpeditionArrive" once.
    bool Arrive(bool& war);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int state = 0;  // 1 after the arrival; saved before cs

private:
    void OnStory(const tvk::CString& name);
};

// The vorekan rebels: their main base is fixed when they are built.
class CFractionRetRebel : public CFractionVorekan {
public:
    CFractionRetRebel();
    void Tick() override;
    void SetRelationshipStatus(int statusIndex, bool offerAgain, bool breakTrade) override;
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

private:
    void OnStory(const tvk::CString& name);
};

// An artifact the robots send the player to fetch.
// Saved record "SRetrieveItem": "stringId", "wasRetrieved".
struct SRetrieveItem {
    std::string stringId;  // item template name
    bool wasRetrieved = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The robots: the retrieval missions of the player's excavations.
class CFractionRobots : public CFraction {
public:
    CFractionRobots();
    // The retrieval step only.
    void Tick() override;
    bool HasItemsToRetrieve() const override { return false; }
    std::string GetRetrieveItemName(unsigned index) const override;
    unsigned GetRetrieveItemCount() const override { return static_cast<unsigned>(retrieveItems.size()); }
    // The first artifact not yet retrieved; empty when none is left.
    virtual std::string GetNextRetrieveItemName() const;

    bool IsAfterFirstAttack() const { return afterFirstAttack; }
    void SetRetrieved(const char* name, bool value);
    void CreateRetrieveMission(int territoryOffs);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    bool afterFirstAttack = false;
    std::vector<SRetrieveItem> retrieveItems;

private:
    void OnStory(const tvk::CString& name);
};

// The skarnians: a story told through the diplomacy window.
class CFractionSkarnians : public CFraction {
public:
    CFractionSkarnians();
    void Tick() override {}
    int GetState() const { return state; }
    void SetState(int value);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int state = 0;  // story progress 1..9

private:
    void OnStory(const tvk::CString& name);
};

class CFractionServants : public CFraction {
public:
    CFractionServants();
    void Tick() override {}

private:
    void OnStory(const tvk::CString& name);
};

class CFractionNone : public CFraction {
public:
    CFractionNone() : CFraction(gsNobody) {}
    void Tick() override {}
    // Only the base record.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CFractionNatureForces : public CFraction {
public:
    CFractionNatureForces() : CFraction(gsNatureForces) {}
    void Tick() override {}
};

// The arrival of the veskarans or the expedition: nothing unless `state`
// is 0; then `state` becomes 1 and the script function runs. Only a
// single boolean result is an arrival: `war` takes it and the fraction
// chooses its main base. Any other result answers false, and the arrival
// is not repeated.
bool ArriveThroughScript(CFraction& fraction, int& state, const char* function, bool& war);
// The expedition, the rebels and the veskarans offer on their own once the
// tick has passed their next offer's tick.
bool AutoOfferDue(const CFraction& fraction);
