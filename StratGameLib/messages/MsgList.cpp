/*
 * Queues messages for later processing and routes meeting items by name to the dialog slots that
 * play them. The named operations share FindItemDialog, which looks up the item record and turns
 * its window kind into a slot, so a name that leads to no slot has no effect. The queue owns its
 * messages until PopFront hands them out, and ProcessList exposes the running one through
 * `current`. Playing and waiting are left to the slots; ProcessDialogs gives them their turn to
 * start what they hold.
 */
#include "StratGameLib/messages/MsgList.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "StratGameLib/messages/DialogMedia.h"
#include "StratGameLib/globe/Geosphere.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The globe panels' default go-to buttons, slots 1 to 5.
constexpr EGoToButton kPanelButtons[] = {gbOverview, gbResearch, gbManufacture, gbPeople, gbBase};
// The race panels of the diplomacy window, slots 6 to 10.
constexpr int kFirstRaceSlot = 6;
// The position in this table fixes the slot: GetSideDialog adds it to kFirstRaceSlot, so
// gsVeskaran at position 2 gets slot 6 + 2 = 8. Reordering the entries moves sides to other
// panels.
constexpr EGameSide kRaceSides[] = {gsServants, gsSkarnians, gsVeskaran, gsRetRebel, gsRetExpedition};
// Added to a speech's length: the panel's pause after it.
constexpr int kPlayLengthMargin = 600;

bool IsSlot(int slot) { return slot >= 0 && slot < mdtLast; }

}  // namespace

CMsgList::CMsgList()
{
    // A slot starts with index 0, so without this loop all of them would report themselves as slot
    // 0.
    for (int slot = 0; slot < mdtLast; ++slot) md[static_cast<size_t>(slot)].index = slot;
    // Slot n takes entry n - 1, so slot 1 gets gbOverview and slot 5 gets gbBase. The other slots
    // keep the gbDiplomacy they are initialized with. No entry is gbEvent, so no point is needed.
    for (int slot = 1; slot <= static_cast<int>(std::size(kPanelButtons)); ++slot)
        md[static_cast<size_t>(slot)].SetButton(kPanelButtons[slot - 1], nullptr);
}

CMsgList::~CMsgList() = default;

void CMsgList::PushBack(CMsg* msg)
{
    // Dropping null here lets ProcessList call Process without a check.
    if (msg) queue.emplace_back(msg);
}

CMsg* CMsgList::PopFront()
{
    if (queue.empty()) return nullptr;
    // Ownership has to leave the unique_ptr before pop_front, which would otherwise delete the
    // message being returned.
    CMsg* first = queue.front().release();
    queue.pop_front();
    return first;
}

void CMsgList::Clear() { queue.clear(); }

void CMsgList::ProcessList()
{
    while (!queue.empty()) {
        // The message is off the queue before it runs, so its processing may push messages or
        // clear the queue without touching the one at work.
        const std::unique_ptr<CMsg> msg(PopFront());
        current = msg.get();
        msg->Process();
    }
    // The last message is already deleted here, so `current` must not keep pointing at it.
    current = nullptr;
}

CMsgDialog& CMsgList::GetDialog(int slot) { return md[static_cast<size_t>(IsSlot(slot) ? slot : 0)]; }

CMsgDialog* CMsgList::GetItemDialog(const SubMeetingitem& item)
{
    // Unlike GetDialog, an item outside the slots is not sent to slot 0, so callers have to test
    // for null.
    return IsSlot(item.windowKind) ? &md[static_cast<size_t>(item.windowKind)] : nullptr;
}

CMsgDialog* CMsgList::GetSideDialog(int side)
{
    for (size_t i = 0; i < std::size(kRaceSides); ++i)
        if (kRaceSides[i] == side) return &md[kFirstRaceSlot + i];
    return nullptr;
}

CMsgDialog* CMsgList::FindItemDialog(const char* name, const SubMeetingitem** found)
{
    const CMeetingItemList* items = GetMeetingItemList();
    const SubMeetingitem* item = items && name ? items->Find(name) : nullptr;
    // Set on each call, to null for an unknown name. A found item with a null result means that
    // its window kind is no slot.
    if (found) *found = item;
    return item ? GetItemDialog(*item) : nullptr;
}

void CMsgList::PlayMeetingItem(const char* name, bool returnToOldState, bool stopIdle)
{
    PlayNamedItem(name, gbNone, returnToOldState, stopIdle, nullptr);
}

void CMsgList::PlayNamedItem(const char* name, EGoToButton goTo, bool returnToOldState, bool stopIdle,
                             const CGeoPoint* point)
{
    const SubMeetingitem* item = nullptr;
    // A non-null dialog implies that the item was found, so `item` can be dereferenced.
    if (CMsgDialog* dialog = FindItemDialog(name, &item)) dialog->Play(*item, goTo, returnToOldState, stopIdle, point);
}

int CMsgList::GetPlayLength(const char* name) const
{
    const CMeetingItemList* items = GetMeetingItemList();
    const SubMeetingitem* item = items && name ? items->Find(name) : nullptr;
    if (!item) return 0;
    IDialogMedia& media = GDialogMedia();
    // The sound is loaded just to measure it and released again below; a length of 2400 ms gives
    // 2400 + 600 = 3000.
    const int sound = media.LoadSound(item->s_soundid.CStr());
    const int length = media.GetSoundLength(sound);
    if (media.IsValidSound(sound)) media.ReleaseSound(sound);
    return length + kPlayLengthMargin;
}

void CMsgList::Open(const char* name)
{
    if (CMsgDialog* dialog = FindItemDialog(name)) {
        // Requested separately because PlayIdle does nothing while the slot plays an item; the
        // slot is then still asked to open.
        dialog->SetState(mdsOpen);
        dialog->PlayIdle(name);
    }
}

void CMsgList::Close(const char* name)
{
    if (CMsgDialog* dialog = FindItemDialog(name)) dialog->SetState(mdsClosed);
}

void CMsgList::PartialOpen(const char* name)
{
    if (CMsgDialog* dialog = FindItemDialog(name)) dialog->SetState(mdsPartiallyOpen);
}

void CMsgList::GoTo(int state)
{
    // A later request replaces an earlier one. ClearGoTo drops the flag alone, so goToDest means
    // something only while goToActive is set.
    goToActive = true;
    goToDest = state;
}

bool CMsgList::InsideMeetingWakeup() const
{
    const CMeetingManager* meetings = GMeetingManager();
    return meetings && meetings->IsSkipping();
}

void CMsgList::Center(const char* territoryName)
{
    CTerritoryList* territories = GTerritoryList();
    const CTerritory* territory = territories && territoryName ? territories->Get(territoryName) : nullptr;
    // The size is tested first because an empty territory has no slot 0 to ask for; the globe then
    // stays as it is.
    const CTerritorySlot* slot = territory && territory->Size() > 0 ? territory->At(0) : nullptr;
    CGeosphere* geosphere = GGeosphere();
    if (slot && geosphere) geosphere->GetController().Rotate(slot->GetPosition(), GetGlobeClock());
}

bool CMsgList::IsAnyDialogPlaying(bool characterOnly) const
{
    for (const CMsgDialog& dialog : md)
        if (characterOnly ? dialog.IsPlayingCharacter() : dialog.IsPlaying()) return true;
    return false;
}

bool CMsgList::IsAnyPlayWaiting() const
{
    for (const CMsgDialog& dialog : md)
        if (!dialog.GetPlays().empty()) return true;
    return false;
}

void CMsgList::ProcessDialogs()
{
    const CMeetingManager* meetings = GMeetingManager();
    // Queued items stay in their slots during a meeting and get their chance on a later call.
    if (meetings && meetings->IsMeetingRunning()) return;
    // Slots are asked in index order, so the lowest one with a queued item has the first chance to
    // start it.
    for (CMsgDialog& dialog : md) dialog.ProcessPlays();
}

int CMsgList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The quoted names are the keys of the saved record, "(int&)goToDest" included, so they have
    // to stay as they are for existing saves to match.
    return jrx::MDSRecordOf(this, flags, archive, "CMsgList", fieldName, groupMask, jrx::MDSField("md", md),
                            jrx::MDSField("goToActive", goToActive), jrx::MDSField("(int&)goToDest", goToDest));
}
