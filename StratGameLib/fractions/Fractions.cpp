/*
 * Routes each request about a side to the member object that stands for it. GetFraction is the
 * single mapping from side number to member, and the contact, offer, trade and load methods all go
 * through it. Tick and Serialize name the members directly, so a new side has to be entered there
 * as well as in the switch. Code holding an unchecked number goes through FractionOf, which gives
 * null where GetFraction would throw.
 */
#include "StratGameLib/fractions/Fractions.h"

#include <stdexcept>

#include "StratGameLib/game/StratAccessors.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The sides that can make contact with the player, in the order they check.
constexpr int kContactSides[] = {gsFerals,       gsVeskaran, gsRetExpedition, gsRetRebel,
                                 gsNatureForces, gsRobots,   gsSkarnians,     gsServants};

}  // namespace

CFraction& CFractions::GetFraction(int side)
{
    switch (side) {
    case gsNobody: return none;
    case gsHuman: return human;
    case gsVeskaran: return veskaran;
    case gsRetRebel: return retRebel;
    case gsRetExpedition: return retExpedition;
    case gsFerals: return ferals;
    case gsNatureForces: return natureForces;
    case gsRobots: return robots;
    case gsSkarnians: return skarnians;
    case gsServants: return servants;
    default: throw std::runtime_error("Invalid game side.");
    }
}

// The cast is harmless because the other overload only selects a member and writes nothing.
const CFraction& CFractions::GetFraction(int side) const { return const_cast<CFractions*>(this)->GetFraction(side); }

void CFractions::Tick()
{
    // The casts give the list one element type; pointers to ten different classes would not deduce
    // one.
    for (CFraction* fraction :
         {static_cast<CFraction*>(&human), static_cast<CFraction*>(&retExpedition), static_cast<CFraction*>(&retRebel),
          static_cast<CFraction*>(&veskaran), static_cast<CFraction*>(&ferals), static_cast<CFraction*>(&none),
          static_cast<CFraction*>(&natureForces), static_cast<CFraction*>(&robots), static_cast<CFraction*>(&skarnians),
          static_cast<CFraction*>(&servants)})
        fraction->Tick();
}

void CFractions::CheckContacts()
{
    for (const int side : kContactSides) GetFraction(side).CheckContact();
}

void CFractions::SetNeutralWhereUnknown()
{
    for (const int side : kContactSides) {
        CFraction& fraction = GetFraction(side);
        // Index 0 is the state without contact. A side with any other status keeps it, so a
        // repeated call does not reset relations.
        if (fraction.relationshipStatusIndex == 0) fraction.SetRelationshipStatusByName("Neutral", true);
    }
}

bool CFractions::MakeAnyOffer()
{
    // Stops at the first side that makes an offer, so one call yields at most one, and earlier
    // sides in the list take precedence.
    for (const int side : {gsVeskaran, gsRetRebel, gsRetExpedition, gsFerals})
        if (GetFraction(side).MakeOffer(true, okUnsolicited)) return true;
    return false;
}

bool CFractions::GetTradedTerritory(int side, std::string& territoryId) const
{
    // Turns an invalid number into a plain false before GetFraction could throw. On false,
    // territoryId is left as the caller passed it.
    if (!IsGameSide(side)) return false;
    const STerritoryOffer& offer = GetFraction(side).tradedTerritory;
    if (!offer.isActive) return false;
    territoryId = offer.territoryName;
    return true;
}

int CFractions::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSRecordField;
    return jrx::MDSRecordOf(this, flags, archive, "CFractions", fieldName, objFlags, MDSRecordField("ferals", ferals),
                            MDSRecordField("human", human), MDSRecordField("veskaran", veskaran),
                            MDSRecordField("retExpedition", retExpedition), MDSRecordField("retRebel", retRebel),
                            MDSRecordField("none", none), MDSRecordField("natureForces", natureForces),
                            MDSRecordField("robots", robots), MDSRecordField("skarnians", skarnians),
                            MDSRecordField("servants", servants));
}

void CFractions::AfterLoad()
{
    // Relies on the side values running without gaps from gsNobody up to gsLast, which is itself
    // no side.
    for (int side = gsNobody; side < gsLast; ++side) GetFraction(side).CorrectLoaded(static_cast<EGameSide>(side));
}

CFraction* FractionOf(int side)
{
    CFractions* fractions = GFractions();
    return fractions && IsGameSide(side) ? &fractions->GetFraction(side) : nullptr;
}
