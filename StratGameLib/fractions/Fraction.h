#pragma once
// CFraction: one side of the planet as the strategic game sees it: its
// relationship status towards the player (a row of the database's
// relationship-status table), its main base, the rules by which it spreads
// over free territories, attacks the player, offers the player attacks on
// itself and reacts to war, and its side of diplomacy (the nine actions,
// the contract it offers; FractionDiplomacy.cpp). The ten kinds
// (FractionKinds.h) override some virtual operations and add story
// behaviour. CFractions owns one of each; nothing else creates them but
// the scripts.
//
// Database rows are named by index and looked up at every use: a missing
// faction, status, contract or business item makes the operation that
// needs it do nothing or answer false. Periodic steps use StratEvery;
// random draws use the strategic generator (GRandom). Main thread only.
//
// Saved record "CFraction" (its fields in declaration order below, `side`
// as "(int&)side", the sides of "mainBaseAttackers" as "ERROR_SIMPLE_TYPE"
// items); the kinds append their own fields. After the whole strategic
// record is read, CFractions::AfterLoad corrects what the game cannot hold
// (CorrectLoaded, FractionLoadCheck.cpp).
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "StratGameLib/fractions/Diplomacy.h"
#include "VyxLib/state/GameSides.h"

class CMission;
struct SubBusinessitem;
struct SubDiplomacycontract;
struct SubFaction;
struct SubRelationshipstatus;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

// A side number as a saved set holds it: any int, so that a damaged save
// cannot make an enumeration value outside EGameSide.
enum class ESideNumber : int {};

// Relationship types of a status row ("type" of the table): war, peace,
// alliance; 0 for any other and for a missing row.
enum ERelationshipType { rtOther = 0, rtWar = 1, rtPeace = 2, rtAlliance = 3 };

// The kinds of offer, from the player's point of view (MakeOffer).
enum EOfferKind {
    okUnsolicited = 0,
    okSuggestPeace = 1,
    okSuggestAlliance = 2,
    okAskResources = 3,
    okOfferResources = 4,
    okAskTerritory = 5,
    okOfferTerritory = 6,
    okAskEquipment = 7,
    okOfferEquipment = 8
};

// A periodic territory grab of the ferals and the vorekans: every (phase,
// period) against the side `other`.
struct SGrabSchedule {
    uint32_t phase;
    uint32_t period;
    EGameSide other;
};

// The connection of a fraction's story handler. It stays with the fraction
// that made it: copying a fraction's data leaves each its own handler.
class CStoryConnection {
public:
    CStoryConnection() = default;
    CStoryConnection(const CStoryConnection&) {}
    CStoryConnection& operator=(const CStoryConnection&) { return *this; }
    CStoryConnection& operator=(const boost::signals2::connection& made)
    {
        connection = made;
        return *this;
    }

private:
    boost::signals2::scoped_connection connection;
};

class CFraction {
public:
    // The slot id that lets AttackTerritory choose the slot.
    static constexpr int kAnySlot = 16;

    // Every field 0 or false, except mainBaseOwner true and the three
    // indices -1.
    CFraction();
    // The fraction of `side`: its faction row and, when the faction's
    // aggresiveness is above 0, its expansion period ("FactionSpreading" x
    // 864 / aggresiveness ticks); otherwise it never expands.
    explicit CFraction(EGameSide side);
    virtual ~CFraction() = default;
    CFraction(const CFraction&) = delete;
    // Copies the data (every saved field and the kind's own); the story
    // handler stays this fraction's. Scripts assign fractions this way.
    CFraction& operator=(const CFraction&) = default;

    // Once per strategic tick: the retries of a declared war, the end of a
    // wild war, the daily status step and the buttons, the expansion.
    virtual void Tick();
    // Drops the side's offers when the index changes, closes the missions
    // between the side and the player on peace or alliance, cancels the
    // trade on a new war (with breakTrade) and times a "WildWar".
    // `offerAgain` is the kinds' (a veskaran offer after the change).
    virtual void SetRelationshipStatus(int statusIndex, bool offerAgain, bool breakTrade);
    // The side lost its main base (the player: its begin territory).
    virtual void LoseWar();
    virtual int GetMainBaseTerritoryOffs() const { return mainBaseTerritoryOffs; }
    virtual bool HasCaptive() const { return false; }
    virtual const char* GetCaptiveName() const { return ""; }
    virtual void NextCaptive() {}
    // Some artifact from retrieveItemsPos on is carried by no item yet.
    virtual bool HasItemsToRetrieve() const;
    // The prefix followed by index + 1.
    virtual std::string GetRetrieveItemName(unsigned index) const;
    virtual unsigned GetRetrieveItemCount() const { return 0; }
    virtual const char* GetRetrieveItemPrefix() const { return ""; }
    // 5 x the player's territories next to the side that can be attacked;
    // 0 without the main base, at peace or in alliance, or not bordering.
    virtual unsigned GetWillingnessToAttackHuman() const;
    virtual bool AttackHuman();
    // A defence mission for the player on the player's territory; false when
    // none was created. kAnySlot lets the place purpose choose the slot.
    virtual bool AttackTerritory(int territoryOffs, int slotId);
    // 5 x the side's territories next to the player that can be attacked.
    virtual unsigned GetWillingnessToDefendHuman() const;
    // A mission in which the player attacks the side; false when none was created.
    virtual bool DefendHuman();
    // The player's declare-war action: false at war; otherwise up to four
    // attack missions, `betrayed` when one was created.
    virtual bool DeclareWar();
    virtual bool SuggestPeace() { return MakeOffer(false, okSuggestPeace); }
    virtual bool SuggestAlliance() { return MakeOffer(false, okSuggestAlliance); }
    virtual bool TradeResources(bool playerOffers)
    {
        return MakeOffer(false, playerOffers ? okOfferResources : okAskResources);
    }
    virtual bool TradeTerritory(bool playerOffers)
    {
        return MakeOffer(false, playerOffers ? okOfferTerritory : okAskTerritory);
    }
    virtual bool TradeEquipment(bool playerOffers)
    {
        return MakeOffer(false, playerOffers ? okOfferEquipment : okAskEquipment);
    }
    // "LongtermWar" while 7 - confidence <= the territory count, else
    // "LoosingWar"; true, also without a faction row.
    virtual bool UpdateWarStatus();

    EGameSide GetSide() const { return static_cast<EGameSide>(side); }
    unsigned GetTerritoryCount() const;
    bool IsMainBaseConcept() const { return mainBaseConcept; }
    bool IsMainBaseOwner() const { return mainBaseOwner; }
    bool IsMainBaseAttacker(EGameSide other) const { return mainBaseAttackers.count(ESideNumber(other)) != 0; }
    // The side's strength in [0, 2]; 0 without a faction row or an active squad.
    float GetPower() const;
    const SubFaction* GetFaction() const;
    const SubRelationshipstatus* GetRelationshipStatus() const;
    int GetRelationshipType() const;
    // The status row exists and is not "None".
    // The design calls this IsKnown.
    bool HasContact() const;
    // The four peoples of the story need a territory as well.
    bool IsPresent() const;
    // SetRelationshipStatus (index of `name`, true, breakTrade); a name
    // the table lacks gives index -1. Returns the faction row.
    const SubFaction* SetRelationshipStatusByName(const char* name, bool breakTrade);
    unsigned GetDistanceToHuman(bool visibleOnly) const;
    // The human fraction's sources from this side go; the resources follow.
    void CancelTradeSources();
    // An objective-type index for a mission against this side (see the .cpp).
    int ChooseObjective(CMission& mission);
    // Picks the main base among the free territories marked for the side.
    void ChooseMainBase();
    // One free neighbour of the side's territories becomes the side's.
    void Expand();
    // One of the side's territories nearest to `other`'s, never the main
    // base; -1 when none.
    int GetRandomTerritoryNear(EGameSide other) const;
    // First contact with the player once a territory of the side is seen.
    void CheckContact();
    // The first artifact name from retrieveItemsPos on that no item
    // carries; "FeralArtifact1" when there is none.
    std::string GetNextRetrieveItem() const;

    // Diplomacy (FractionDiplomacy.cpp).
    // The design calls this HasContract.
    bool IsDiplomacyContractActive() const { return diplomacyContractActive; }
    // The design calls this GetContract.
    const SubDiplomacycontract* GetDiplomacyContract() const;
    int GetNextAutoOfferTick() const { return nextAutoOfferTick; }
    // The design calls this AcceptContract.
    void AcceptOffer();
    // The design calls this RefuseContract.
    void RefuseOffer() { diplomacyContractActive = false; }
    // The nine actions hide until `tick`.
    void HideButtons(int tick);
    // Opens the actions whose tick has come; a reopened action is logged
    // ("E_DIPLOMACY_AGAIN") while the side is in contact.
    void UpdateButtons();
    // Offers a contract of the side's faction and status that fits `kind`
    // and was not offered yet; false when none fits or the side owns no
    // territory (then nothing changes). `notify` sends the approach message.
    bool MakeOffer(bool notify, int kind);
    bool MatchesContract(const SubDiplomacycontract& contract, int kind, EGameSide other);
    bool IsBusinessItemAllowed(const SubBusinessitem& item, EGameSide other) const;
    void ApplyContract(const SubDiplomacycontract& contract);

    // Record "CFraction" (the nature forces' and the servants' whole record,
    // the other kinds' "(CFraction&)(*this)").
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // After a load, of the member that stands for `ownSide`: a saved side
    // other than `ownSide`, attackers that are no side, and a main base,
    // status, faction, contract or retrieve position outside its list take
    // the values a new fraction of `ownSide` has, each with one line in the
    // log. Reads no saved index before it is checked.
    void CorrectLoaded(EGameSide ownSide);

    // Saved fields, in record order.
    int side = gsNobody;
    bool mainBaseConcept = false;
    bool mainBaseOwner = true;
    std::set<ESideNumber> mainBaseAttackers;
    int mainBaseTerritoryOffs = -1;
    int relationshipStatusIndex = 0;
    int factionIndex = -1;
    bool betrayed = false;
    int durationBetweenExpansion = 0;  // ticks; 0 never expands
    bool diplomacyContractActive = false;
    int diplomacyContractIndex = -1;
    int tickOfLastOffer = 0;
    int nextAutoOfferTick = 0;
    int retrieveItemsPos = 0;
    SButtonInfo declareWar;
    SButtonInfo suggestPeace;
    SButtonInfo suggestAlliance;
    SButtonInfo resourceOffer;
    SButtonInfo resourceRequest;
    SButtonInfo territoryOffer;
    SButtonInfo territoryRequest;
    SButtonInfo equipmentOffer;
    SButtonInfo equipmentRequest;
    STerritoryOffer tradedTerritory;
    int wildWarEnd = 0;  // tick at which a "WildWar" ends; 0 when none runs

protected:
    // `handler` receives the name of every story entity that becomes active
    // while this fraction lives; nothing without an entity manager.
    void ListenToStory(std::function<void(const tvk::CString&)> handler);
    // The ferals' and the vorekans' grab of the territory of `other` nearest
    // to theirs, when the two sides border each other. False when the
    // nearest is `other`'s held main base: the caller's tick ends there.
    bool GrabNearestTerritoryOf(EGameSide other);
    // The grabs that are due this tick, in order; false when one ended the tick.
    bool GrabOnSchedule(std::span<const SGrabSchedule> grabs);

private:
    bool ExpandFrom(int territoryOffs);
    SButtonInfo* Buttons() { return &declareWar; }
    void ApplyBusinessItem(const SubBusinessitem& item, bool& equipmentApplied);
    bool MatchesItem(const SubBusinessitem& item, int kind, EGameSide other, bool& result);

    CStoryConnection storyConnection;
};

// The smallest territory distance between a territory of `a` (only visible
// ones with `visibleOnly`) and one of `b`; kNoSideDistance when no pair exists.
constexpr unsigned kNoSideDistance = 0xffffffffu;
unsigned GetSideDistance(EGameSide a, EGameSide b, bool visibleOnly);
// The territory of `b` nearest to a territory of `a` (the first strict
// minimum, a's territories then b's in index order); 0 without a pair.
int GetNearestTerritory(EGameSide a, EGameSide b);
// Every territory of `b` at the smallest distance from a territory of `a`
// (once per territory of `a` it is nearest to).
void CollectNearestTerritories(std::vector<int>& list, EGameSide a, EGameSide b);
// CollectNearestTerritories without territories that have an active
// mission or are invisible.
void CollectTargetTerritories(std::vector<int>& list, EGameSide a, EGameSide b);
