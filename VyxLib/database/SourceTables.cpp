/*
 * Reads and writes the source and source level records and turns their names into the numeric
 * kinds that the lookups return. Serialize handles the stored fields, while OnLoaded derives the
 * kind and the texts from name and id, so it needs those filled first.
 */
#include "VyxLib/database/SourceTables.h"

#include <cstring>

#include "VyxLib/database/RecordText.h"

namespace {

// Indexed by kind; the data names them.
const char* const kSourceKindNames[] = {"None", "Water", "Fuel", "Metal", "Noble", "Crystals", "Chemicals", "Energy"};
const char* const kSourceLevelNames[] = {"None",       "Tiny",  "Small",      "Limited",
                                         "Sufficient", "Large", "Impressive", "Opulent"};

template <size_t N>
int IndexInNames(const char* const (&names)[N], const char* name)
{
    // The position of the match is the result, so the order of the name arrays fixes the kind
    // numbers: "Metal" gives 3.
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], name) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

int SourceKindFromName(const char* name)
{
    const int kind = IndexInNames(kSourceKindNames, name);
    return kind < 0 ? skUnknown : kind;
}

int SubSourcelevel::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubSourcelevel", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("treshold", treshold));
}

void SubSourcelevel::OnLoaded(int objectFlags)
{
    db::FillRecordText(nameText, "%03d::name", id, "SourceLevel");
    if (objectFlags != db::kDBObjectFlags) return;
    // IndexInNames gives -1 for an unlisted name, which must not overwrite levelKind.
    if (const int kind = IndexInNames(kSourceLevelNames, name.CStr()); kind >= 0) levelKind = kind;
}

int SubSource::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(this, flags, archive, "SubSource", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("g_sourceiconid", g_sourceiconid));
}

void SubSource::OnLoaded(int objectFlags)
{
    if (objectFlags == db::kDBObjectFlags) sourceKind = SourceKindFromName(name.CStr());
    db::FillRecordText(descriptionText, "%03d::description", id, "Source");
    db::FillRecordText(nameText, "%03d::name", id, "Source");
    db::FillRecordText(tooltipText, "%03d::tooltip", id, "Source");
}

int CSourceLevelList::GetLevelKind(int index) const
{
    const SubSourcelevel* level = GetItem(index);
    return level ? level->levelKind : 0;
}

int CSourceLevelList::GetLevelForAmount(float amount) const
{
    float best = 0.0f;
    int result = 0;
    for (const SubSourcelevel& level : list) {
        // Rows may stand in any order, as best keeps the greatest treshold accepted so far. With
        // tresholds 0, 10 and 50, an amount of 30 takes the row of 10; an amount of exactly 10
        // stays with the row of 0, because the second comparison is strict.
        if (best <= level.treshold && level.treshold < amount) {
            result = level.levelKind;
            best = level.treshold;
        }
    }
    return result;
}

int CSourceList::GetSourceKind(int index) const
{
    const SubSource* source = GetItem(index);
    return source ? source->sourceKind : 0;
}
