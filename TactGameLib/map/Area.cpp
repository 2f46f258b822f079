/*
 * Answers membership, position and placement questions about a sorted list of field ids, and
 * carries that list through saving and loading. Ids are resolved through the running battle's grid
 * at each query, so no field pointers are kept between calls. SetFieldIds establishes the order
 * that ContainsField and the footprint tests rely on. A save goes through OnBeforeSave, Serialize
 * and OnAfterSave with saveFields as a temporary list; a load fills the same list, and OnAfterLoad
 * turns it back into sorted ids.
 */
#include "TactGameLib/map/Area.h"

#include <algorithm>
#include <cstring>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/random/StratRandom.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr const char* kIdProperty = "Id";
// The mark the nearest-field search gives the fields it has queued.
constexpr int32_t kQueuedMark = 100;
constexpr int kMinSearchLimit = 100;

FieldMng* BattleGrid() { return TactGame::Exists() ? TactGame::GetFieldMng() : nullptr; }

// The record form of the area records: their fields belong to no group, so
// the hooks' objFlags (kAreaRecordFlags) does not leave them out.
template <typename T>
jrx::SMDSRecordForm AreaRecordForm(T* record)
{
    jrx::SMDSRecordForm form = jrx::MDSFormOf(record);
    form.group = jrx::kMDSUngrouped;
    return form;
}

}  // namespace

int CArea::SField::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    jrx::SMDSRecordForm form;
    form.group = jrx::kMDSUngrouped;
    form.skipsMLStrings = false;
    return jrx::MDSRecordAs(form, flags, archive, "Field", fieldName, objFlags, jrx::MDSRecordField("id", id),
                            jrx::MDSVec3Field("pos", &pos.x));
}

const char* CArea::GetClassName() const { return "CArea"; }

tvk::CString& CArea::GetClassNameInto(tvk::CString& name) const
{
    name.Assign(GetClassName());
    return name;
}

bool CArea::IsA(const char* name) const { return name && std::strcmp(name, GetClassName()) == 0; }

bool CArea::IsKindOf(const char* name) const { return IsNameInList(name, {"CArea", "CBasicObject"}); }

void CArea::SetId(const std::string& text)
{
    id = text;
    // idText mirrors id for GetText, so whatever changes id must refresh it too.
    idText.Assign(id.c_str());
}

void CArea::SetFieldIds(std::vector<SFieldId> ids)
{
    fieldIds = std::move(ids);
    // The binary search in ContainsField gives wrong answers on an unsorted list. Duplicates
    // survive, and each copy counts as an entry in the random draws and in the centre.
    std::sort(fieldIds.begin(), fieldIds.end());
}

bool CArea::ContainsField(const SFieldId& field) const
{
    return std::binary_search(fieldIds.begin(), fieldIds.end(), field);
}

Field* CArea::GetRandomField() const
{
    FieldMng* grid = BattleGrid();
    if (!grid || fieldIds.empty()) return nullptr;
    // Reached only with a grid and at least one entry, so a call that fails earlier leaves the
    // saved generator untouched.
    const int entry = TactGame::GetAreaFieldDraws().NRand(GetFieldCount());
    return grid->GetField(fieldIds[static_cast<size_t>(entry)]);
}

bool CArea::GetCenter(jrx::SVec3& position) const
{
    position = {0.0f, 0.0f, 0.0f};
    const FieldMng* grid = BattleGrid();
    if (fieldIds.empty()) return false;
    for (const SFieldId& field : fieldIds)
        if (grid) position += grid->GetFieldPositionById(field);
    // The empty list has already returned, so this cannot divide by zero. Entries are weighted,
    // not distinct fields: x positions 10, 10 and 40 give 20.
    position *= 1.0f / static_cast<float>(fieldIds.size());
    return true;
}

bool CArea::ContainsAnyCoveredField(const Field* field, int shape) const
{
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    const FieldMng* grid = BattleGrid();
    if (!field || !shapes || !grid || shape < 0 || shape >= shapes->ShapeCount()) return false;
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*field, shape, covered);
    return std::any_of(covered.begin(), covered.end(),
                       [&](const Field* cell) { return cell && ContainsField(grid->GetId(*cell)); });
}

bool CArea::ContainsAllCoveredFields(const Field* field, int shape) const
{
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    const FieldMng* grid = BattleGrid();
    if (!field || !shapes || !grid || shape < 0 || shape >= shapes->ShapeCount()) return false;
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*field, shape, covered);
    // A null cell passes here but fails the test for any covered field. A footprint without real
    // cells therefore answers true here and false there.
    return std::all_of(covered.begin(), covered.end(),
                       [&](const Field* cell) { return !cell || ContainsField(grid->GetId(*cell)); });
}

bool CArea::IsStandField(const TactUnit& unit, const Field& field, bool wholeFootprint) const
{
    const FieldMng* grid = BattleGrid();
    if (!grid || !unit.CanStandAt(grid->GetId(field), true, false)) return false;
    return !wholeFootprint || ContainsAllCoveredFields(&field, unit.defaultShapeId);
}

Field* CArea::FindStandField(const TactUnit& unit, bool wholeFootprint) const
{
    FieldMng* grid = BattleGrid();
    const int count = GetFieldCount();
    if (!grid || count == 0) return nullptr;
    // One draw serves the whole search, however many entries fail. With 5 entries and a start of 2
    // the order is 2, 3, 4, 1, 0, so each entry is tried at most once.
    const int start = TactGame::GetAreaStandDraws().NRand(count);
    // From the drawn entry up to the last, then down from the one below it.
    auto tryEntry = [&](int i) {
        Field* field = grid->GetField(fieldIds[static_cast<size_t>(i)]);
        return field && IsStandField(unit, *field, wholeFootprint) ? field : nullptr;
    };
    for (int i = start; i < count; ++i)
        if (Field* found = tryEntry(i)) return found;
    for (int i = start - 1; i >= 0; --i)
        if (Field* found = tryEntry(i)) return found;
    return nullptr;
}

Field* CArea::FindNearestStandField(const TactUnit& unit) const
{
    FieldMng* grid = BattleGrid();
    const int count = GetFieldCount();
    if (!grid || count == 0) return nullptr;
    // Marks live in the fields themselves and are shared across the grid; a leftover 100 would
    // make a field look queued already and hide it from this search.
    grid->SetMarkAll(0.0f);
    // The queue keeps every field it ever held, so that their marks can be
    // cleared at the end; `taken` is the position of the next field to try.
    // It is the grid's shared scratch list, whose room is kept between
    // searches (the stand test below does not use it).
    std::vector<Field*>& queue = grid->ScratchList(0);
    queue.clear();
    // Checking the mark here keeps an id listed twice from being queued twice.
    for (const SFieldId& id : fieldIds)
        if (Field* field = grid->GetField(id); field && field->mark != kQueuedMark) {
            field->mark = kQueuedMark;
            queue.push_back(field);
        }
    // Limits the fields tested, not the length of the queue: 20 entries allow 100 tests, 50
    // entries allow 150.
    const size_t limit = static_cast<size_t>(std::max(3 * count, kMinSearchLimit));
    Field* result = nullptr;
    for (size_t taken = 0; taken < limit && taken < queue.size() && !result; ++taken) {
        // The reference is to the field, not to the queue's slot, so it stays valid when push_back
        // below moves the queue's storage.
        Field& field = *queue[taken];
        // The footprint is not required to lie in the area, because the search may leave the area
        // through its neighbours.
        if (IsStandField(unit, field, false)) {
            result = &field;
            break;
        }
        for (int d = 0; d < kDirectionCount; ++d) {
            Field* next = field.pass[d] == Field::kLinkFree ? field.neighb[d] : nullptr;
            if (!next || next->mark == kQueuedMark) continue;
            next->mark = kQueuedMark;
            queue.push_back(next);
        }
    }
    // The queue is the only record of which fields were marked, so the marks are reset before it
    // is emptied. The loop ends by break rather than by returning, so a successful search passes
    // here too.
    grid->SetMarkList(queue, 0.0f);
    queue.clear();
    return result;
}

void CArea::SetMarked(bool flag)
{
    // An unchanged flag leaves existing markers alone. A load sets the flag without coming through
    // here, which is why RefreshMarkers can be called separately.
    if (flag == marked) return;
    marked = flag;
    RefreshMarkers();
}

void CArea::RefreshMarkers()
{
    // CreateMarkers removes the old markers first, so repeated calls do not pile up nodes.
    if (marked)
        CreateMarkers();
    else
        RemoveMarkers();
}

bool CArea::SetText(const char* name, const char* text)
{
    if (!name || std::strcmp(name, kIdProperty) != 0) return CBasicObject::SetText(name, text);
    // Null text becomes an empty id. The answer is true even when nothing changes, since it tells
    // that the property was recognised.
    const std::string value = text ? text : "";
    if (value != id) SetId(value);
    return true;
}

bool CArea::GetText(const char* name, tvk::CString& text)
{
    if (!name || std::strcmp(name, kIdProperty) != 0) return CBasicObject::GetText(name, text);
    text = idText;
    return true;
}

int CArea::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // Loading writes id and marked directly, bypassing SetId and SetMarked; OnAfterLoad brings
    // idText up to date, while the markers wait for RefreshMarkers.
    return jrx::MDSRecordAs(AreaRecordForm(this), flags, archive, "Area", fieldName, objFlags, jrx::MDSField("id", id),
                            jrx::MDSField("fields", saveFields, true), jrx::MDSField("marked", marked));
}

void CArea::OnBeforeSave(int objFlags)
{
    if (objFlags != kAreaRecordFlags) return;
    saveFields.clear();
    const FieldMng* grid = BattleGrid();
    // The position is taken from the grid at save time; loading uses the id alone.
    for (const SFieldId& field : fieldIds)
        if (grid && grid->IsValidId(field)) saveFields.push_back({field, grid->GetFieldPositionById(field)});
}

void CArea::OnAfterSave(int objFlags)
{
    if (objFlags == kAreaRecordFlags) saveFields.clear();
}

void CArea::OnAfterLoad(int objFlags)
{
    if (objFlags != kAreaRecordFlags) return;
    std::vector<SFieldId> ids;
    ids.reserve(saveFields.size());
    for (const SField& field : saveFields) ids.push_back(field.id);
    saveFields.clear();
    // Sorting again means the order of the fields in the record does not matter.
    SetFieldIds(std::move(ids));
    idText.Assign(id.c_str());
}
