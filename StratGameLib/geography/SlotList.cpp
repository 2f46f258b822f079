/*
 * Writes and reads the slot list that follows a territory's save record, one entry per slot
 * position. SaveSlots puts a kind keyword before each record, and LoadSlots turns that keyword
 * back into a slot type and hands the entry to LoadKindEntry. Both directions meet in
 * SerializeSlotRecord, which picks the record layout by the slot's type; the flags decide whether
 * it is written or read. The record views nest like the classes, and they check saved type,
 * visibility and state values before a slot takes them. Position is implied by entry order, so
 * each entry counts, even an empty one.
 */
#include "StratGameLib/geography/SlotList.h"

#include <memory>

#include "StratGameLib/geography/SlotKinds.h"
#include "StratGameLib/geography/Territory.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

// Values count from 1 in the order of kKeywordNames, so kwFuel = 7 belongs to kKeywordNames[6]. A
// keyword added to one list has to be added at the same place in the other, and the table size
// changed with them.
enum ESlotListKeyword {
    kwSlotsBegin = 1,
    kwNull = 2,
    kwAttack = 3,
    kwChemical = 4,
    kwCrystal = 5,
    kwExcavations = 6,
    kwFuel = 7,
    kwGeoSonde = 8,
    kwMainBase = 9,
    kwMetal = 10,
    kwMilitary = 11,
    kwRadioactive = 12,
    kwRare = 13,
    kwSpecial = 14,
    kwTerraform = 15,
    kwSlotsEnd = 16,
};

const char* const kKeywordNames[] = {"SLOTS_BEGIN", "NULL",     "ATTACK",    "CHEMICAL", "CRYSTAL",  "EXCAVATIONS",
                                     "FUEL",        "GEOSONDE", "MAINBASE",  "METAL",    "MILITARY", "RADIOACTIVE",
                                     "RARE",        "SPECIAL",  "TERRAFORM", "SLOTS_END"};
jrx::SKeywordTable<16> keywords(kKeywordNames);

// The keyword of each slot type (ETerritorySlotType order).
constexpr int kTypeKeywords[tstLast] = {kwGeoSonde, kwMainBase, kwExcavations, kwFuel,     kwMetal,  kwRare,
                                        kwChemical, kwCrystal,  kwTerraform,   kwMilitary, kwAttack, kwSpecial};
// A list never holds more positions than a territory has.
constexpr size_t kMaxSlots = 16;
// Both counts come from the last enumerator, so InRange accepts 0 up to and including tvUnexplored
// or tsbsUpgraded. An enumerator added behind those two would be rejected on loading until the
// count follows it.
constexpr int kVisibilityCount = tvUnexplored + 1;
constexpr int kBuildableStateCount = tsbsUpgraded + 1;

// The slot type a kind keyword names, -1 for the other keywords.
int TypeOfKeyword(int keyword)
{
    // Searches the table that SaveSlots indexes, so the two directions cannot drift apart. kwFuel
    // stands at index 3 and gives type 3; kwRadioactive and kwNull are not in the table and give
    // -1.
    for (int type = 0; type < tstLast; ++type)
        if (kTypeKeywords[type] == keyword) return type;
    return -1;
}

bool InRange(int value, int count) { return value >= 0 && value < count; }

// The record serializers work on the slot through these views, so that a
// saved value is checked before the slot takes it.
struct SSlotRecord {
    // The view refers to the slot and does not own it, so a copy of the view, as SerializeState
    // takes, still writes to the same slot.
    CTerritorySlot& slot;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
    {
        // The locals start with the slot's values: a save writes them out, and a load that leaves
        // one alone puts the same value back.
        int type = slot.type;
        int visibility = slot.visibility;
        const int result =
            jrx::MDSRecord(flags, archive, "CTerritorySlot", fieldName, groupMask, jrx::MDSField("(int&)type", type),
                           jrx::MDSField("(int&)visibility", visibility), jrx::MDSField("placed", slot.placed),
                           jrx::MDSField("position", slot.position), jrx::MDSField("editor", slot.editor),
                           jrx::MDSField("(int&)selection", slot.selection));
        // The kind is the slot's class: a saved type can only confirm it.
        if (InRange(visibility, kVisibilityCount)) slot.visibility = visibility;
        return result;
    }
};

// A state field checked against the number of states of its kind.
int SerializeState(int& state, int count, int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                   int groupMask, const char* className, SSlotRecord base)
{
    // Works on a copy because the record writes straight into the variable it is given. A saved
    // -1, or a value equal to `count`, is read and then dropped, and the slot keeps the state it
    // had.
    int saved = state;
    const int result =
        jrx::MDSRecord(flags, archive, className, fieldName, groupMask, jrx::MDSField("(CTerritorySlot&)(*this)", base),
                       jrx::MDSField("(int&)state", saved));
    if (InRange(saved, count)) state = saved;
    return result;
}

// The view of a buildable slot, itself nested as the base field of the excavations and station
// records. It wraps an SSlotRecord in turn, so an excavations record holds a CTSBuildable record,
// which holds a CTerritorySlot record.
struct SBuildableRecord {
    CTSBuildable& slot;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
    {
        SSlotRecord base{slot};
        int state = slot.state;
        const int result = jrx::MDSRecord(
            flags, archive, "CTSBuildable", fieldName, groupMask, jrx::MDSField("(CTerritorySlot&)(*this)", base),
            jrx::MDSField("(int&)state", state), jrx::MDSField("(int&)workingVehicle", slot.workingVehicle));
        if (InRange(state, kBuildableStateCount)) slot.state = state;
        return result;
    }
};

int SerializeGeoSonde(CTSGeoSonde& slot, int flags, jrx::CMDSArchive& archive, int groupMask)
{
    return SerializeState(slot.state, CTSGeoSonde::sLast, flags, archive, tvk::CString(), groupMask, "CTSGeoSonde",
                          SSlotRecord{slot});
}

int SerializeExcavations(CTSExcavations& slot, int flags, jrx::CMDSArchive& archive, int groupMask)
{
    SBuildableRecord base{slot};
    return jrx::MDSRecord(flags, archive, "CTSExcavations", tvk::CString(), groupMask,
                          jrx::MDSField("(CTSBuildable&)(*this)", base),
                          jrx::MDSField("wasRetrieveMission", slot.wasRetrieveMission),
                          jrx::MDSField("retrieveMissionRequest", slot.retrieveMissionRequest),
                          jrx::MDSField("dayBuilt", slot.dayBuilt), jrx::MDSField("dummy", slot.dummy));
}

// The record shared by the kinds that add just `dummy` to a buildable. As<Kind>() is dereferenced
// without a test, so slot.type must already match Kind; the switch in SerializeSlotRecord sees to
// that. `className` is the name written to the save and has to go with Kind.
template <typename Kind>
int SerializeStation(CTerritorySlot& slot, const char* className, int flags, jrx::CMDSArchive& archive, int groupMask)
{
    Kind& station = *slot.As<Kind>();
    SBuildableRecord base{station};
    return jrx::MDSRecord(flags, archive, className, tvk::CString(), groupMask,
                          jrx::MDSField("(CTSBuildable&)(*this)", base), jrx::MDSField("dummy", station.dummy));
}

// Creates the empty slot that LoadKindEntry then fills. A new slot type needs a case here, a
// keyword in kTypeKeywords and a case in SerializeSlotRecord; without the case here, loading would
// append an empty position and skip the record.
std::unique_ptr<CTerritorySlot> NewSlotOfType(int type)
{
    switch (type) {
    case tstGeoSonde: return std::make_unique<CTSGeoSonde>();
    case tstMainBase: return std::make_unique<CTSMainBase>();
    case tstExcavations: return std::make_unique<CTSExcavations>();
    case tstFuel: return std::make_unique<CTSFuel>();
    case tstMetal: return std::make_unique<CTSMetal>();
    case tstRare: return std::make_unique<CTSRare>();
    case tstChemical: return std::make_unique<CTSChemical>();
    case tstCrystal: return std::make_unique<CTSCrystal>();
    case tstTerraform: return std::make_unique<CTSTerraform>();
    case tstMilitary: return std::make_unique<CTSMilitary>();
    case tstAttack: return std::make_unique<CTSAttack>();
    case tstSpecial: return std::make_unique<CTSSpecial>();
    default: return nullptr;
    }
}

// One kind entry at `position`: its record goes into the slot there when
// that slot is of the kind, into a new slot of the kind just past the
// slots, or is skipped to its end line.
void LoadKindEntry(CTerritory& territory, size_t position, int type, jrx::CMDSArchive& archive, int groupMask)
{
    std::vector<std::unique_ptr<CTerritorySlot>>& slots = territory.slots;
    CTerritorySlot* target = position < slots.size() ? slots[position].get() : nullptr;
    // A slot of another kind is neither converted nor replaced. Its position is below
    // slots.size(), so the next test appends nothing and the record is skipped.
    if (target && target->type != type) target = nullptr;
    // With 12 slots, the entry at position 12 is appended and makes 13, so the entry at position
    // 13 can follow. At kMaxSlots nothing more is added.
    if (!target && position >= slots.size() && slots.size() < kMaxSlots) {
        slots.push_back(NewSlotOfType(type));
        target = slots.back().get();
    }
    // Either branch has to consume the record, because the loop in LoadSlots expects the next
    // entry's keyword right after it.
    if (target)
        SerializeSlotRecord(*target, jrx::kMDSLoadRoot, archive, groupMask);
    else
        jrx::_MDSLoad_SkipEntry(archive);
}

}  // namespace

int SerializeSlotRecord(CTerritorySlot& slot, int flags, jrx::CMDSArchive& archive, int groupMask)
{
    switch (slot.type) {
    case tstGeoSonde: return SerializeGeoSonde(*slot.AsGeoSonde(), flags, archive, groupMask);
    // These three kinds save no fields of their own, so they use the plain slot record, and their
    // class is told apart by the keyword in front.
    case tstMainBase:
    case tstAttack:
    case tstSpecial: return SSlotRecord{slot}.Serialize(flags, archive, tvk::CString(), groupMask);
    case tstExcavations: return SerializeExcavations(*slot.AsExcavations(), flags, archive, groupMask);
    case tstFuel: return SerializeStation<CTSFuel>(slot, "CTSFuel", flags, archive, groupMask);
    case tstMetal: return SerializeStation<CTSMetal>(slot, "CTSMetal", flags, archive, groupMask);
    case tstRare: return SerializeStation<CTSRare>(slot, "CTSRare", flags, archive, groupMask);
    case tstChemical: return SerializeStation<CTSChemical>(slot, "CTSChemical", flags, archive, groupMask);
    case tstCrystal: return SerializeStation<CTSCrystal>(slot, "CTSCrystal", flags, archive, groupMask);
    case tstTerraform: return SerializeStation<CTSTerraform>(slot, "CTSTerraform", flags, archive, groupMask);
    case tstMilitary: return SerializeStation<CTSMilitary>(slot, "CTSMilitary", flags, archive, groupMask);
    default: return -1;
    }
}

int CTerritory::SaveSlots(int groupMask, jrx::CMDSArchive& archive)
{
    jrx::CSaveStream* stream = archive.GetSaveStream();
    // Another domain or an archive that is not saving counts as success with nothing written.
    // LoadSlots accepts a record without a list, so the two stay in step.
    if (groupMask != kSlotListDomain || !stream) return 0;
    keywords.Install(*stream);
    stream->WriteKeyword(kwSlotsBegin);
    archive.EndLine();
    for (const std::unique_ptr<CTerritorySlot>& slot : slots) {
        // A slot record may install a table of its own.
        keywords.Install(*stream);
        // An empty position still gets an entry; without it, later slots would be loaded one
        // position too low.
        if (!slot) {
            stream->WriteKeyword(kwNull);
            archive.EndLine();
        } else if (InRange(slot->type, tstLast)) {
            // No line end follows this keyword, since the kind's record continues directly behind
            // it.
            stream->WriteKeyword(kTypeKeywords[slot->type]);
            // A nonzero result is passed on at once, which leaves the list without its end
            // keyword.
            if (const int result = SerializeSlotRecord(*slot, jrx::kMDSSaveRoot, archive, groupMask)) return result;
        }
    }
    stream->WriteKeyword(kwSlotsEnd);
    archive.EndLine();
    return 0;
}

int CTerritory::LoadSlots(int groupMask, jrx::CMDSArchive& archive)
{
    // Looked up before the domain test, so the template pointer is renewed for any domain, with or
    // without a slot list.
    territoryTemplate = GetTemplate();
    jrx::CLoadStream* stream = archive.GetLoadStream();
    if (groupMask != kSlotListDomain || !stream) return 0;
    keywords.Install(*stream);
    if (stream->ReadKeyword() != kwSlotsBegin) {
        // No list: the token is the record's own (its end line, most likely).
        archive.UnreadToken();
        return 0;
    }
    // `position` counts entries read, not slots filled: skipped records, NULL and RADIOACTIVE
    // advance it too, which keeps the following entries on their own slots.
    for (size_t position = 0;; ++position) {
        keywords.Install(*stream);
        const int keyword = stream->ReadKeyword();
        if (keyword == kwSlotsEnd) break;
        // SLOTS_END is the regular way out of this loop, so input that stops early has to be
        // caught here and reported as -1.
        if (stream->EndOfInput(keyword)) return -1;
        const int type = TypeOfKeyword(keyword);
        // NULL past the territory's slots appends an empty position, so that the next appended
        // slot gets the right index. At a position the territory already has, NULL leaves the slot
        // there as it is.
        if (type >= 0)
            LoadKindEntry(*this, position, type, archive, groupMask);
        else if (keyword == kwNull && position >= slots.size() && slots.size() < kMaxSlots)
            slots.emplace_back();
    }
    // Slots made by LoadKindEntry have not been tied to a territory yet, and the mark selection
    // reads owner and template through this pointer.
    for (const std::unique_ptr<CTerritorySlot>& slot : slots)
        if (slot) slot->territory = this;
    return 0;
}
