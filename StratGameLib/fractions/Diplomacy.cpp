/*
 * Keeps the offers made as a plain list of side and contract index pairs, which is searched,
 * appended to and thinned by side. A pair stays until its side is cleared, and until then HasOffer
 * reports it. After a load, OnAfterLoad must run over the list to remove pairs that the current
 * tables do not know.
 */
#include "StratGameLib/fractions/Diplomacy.h"

#include <algorithm>

#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

bool CDiplomacy::HasOffer(int side, int index) const
{
    return std::any_of(arr.begin(), arr.end(),
                       [&](const SInfo& info) { return info.side == side && info.index == index; });
}

void CDiplomacy::AddOffer(int side, int index) { arr.push_back({side, index}); }

void CDiplomacy::RemoveOffers(int side)
{
    // Takes out repeated pairs of the side too, so one call is enough however often an offer was
    // added; a side without offers changes nothing.
    std::erase_if(arr, [side](const SInfo& info) { return info.side == side; });
}

void CDiplomacy::RemoveVorekanAndVeskaranOffers()
{
    for (const int side : {gsVeskaran, gsRetRebel, gsRetExpedition}) RemoveOffers(side);
}

int SButtonInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SButtonInfo", fieldName, objFlags, jrx::MDSField("visible", visible),
                            jrx::MDSField("tickOfActivation", tickOfActivation));
}

int STerritoryOffer::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "STerritoryOffer", fieldName, objFlags,
                            jrx::MDSField("isActive", isActive), jrx::MDSField("territoryName", territoryName),
                            jrx::MDSField("bussinesItemName", bussinesItemName));
}

int CDiplomacy::SInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SInfo", fieldName, objFlags, jrx::MDSField("(int&)side", side),
                            jrx::MDSField("index", index));
}

int CDiplomacy::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // Only the side and index pairs are stored, so a saved index points at a row of the contract
    // table as it is when the save is loaded.
    return jrx::MDSRecordOf(this, flags, archive, "CDiplomacy", fieldName, objFlags,
                            jrx::MDSField("(int&)activeFraction", activeFraction), jrx::MDSField("arr", arr, true));
}

void CDiplomacy::OnAfterLoad(int /*objFlags*/)
{
    // Without the table (a game without data) only the sign of an index is known.
    const CDiplomacyContractList* contracts = GetDiplomacyContractList();
    // A pair goes if either half is unknown. gsNobody passes as a side, while gsLast is already
    // outside the range. Without the table an index of 5000 is kept and -1 is dropped; with it,
    // the index must have a row.
    const auto unusable = [contracts](const SInfo& info) {
        const bool knownSide = info.side >= gsNobody && info.side < gsLast;
        const bool knownContract = contracts ? contracts->GetItem(info.index) != nullptr : info.index >= 0;
        return !knownSide || !knownContract;
    };
    // One line for the whole load, however many pairs go.
    if (const size_t dropped = std::erase_if(arr, unusable); dropped > 0)
        tvk::LogPrintf("diplomacy: %zu saved offers name no game side or no diplomacy contract and are dropped\n",
                       dropped);
}
