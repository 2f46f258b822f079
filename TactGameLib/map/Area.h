#pragma once
// CArea: a named set of fields of the battle's grid (a patrol region, a
// place where a script puts items, the zone the squad must reach to leave).
// An area has no geometry of its own: it is a sorted list of field ids and
// every query goes through the running battle's field grid, so the queries
// answer null, false or nothing while no battle or grid exists. Ids that
// name no field are kept: queries skip them, GetCenter counts them as the
// origin, DrawDebug shows them red and a save drops them.
//
// The areas come with the map's area file and live in saved games, both
// written by AreasManager's one serializer (AreasManager.h); the record hooks
// act only for objFlags kAreaRecordFlags. The random draws come from two
// generators of this class, seeded from every new game's seed and saved
// with the game, so a loaded battle draws what the saved one would have.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "VyxLib/objects/BasicObject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

struct Field;
class TactUnit;
namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx

// The objFlags of the area records: their hooks act only for this value,
// which the area file and the save entry "AreasMng" hand down.
constexpr int kAreaRecordFlags = 1;

class CArea : public CBasicObject {
public:
    // One saved field: its id and its world position (written, not read back).
    struct SField {
        SFieldId id;
        jrx::SVec3 pos{0.0f, 0.0f, 0.0f};
        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };

    CArea() = default;
    // Frees the lists; the marker nodes belong to the scene and go with it.
    ~CArea() override = default;

    // "CArea"; kind of "CArea" and "CBasicObject".
    const char* GetClassName() const override;
    tvk::CString& GetClassNameInto(tvk::CString& name) const override;
    bool IsA(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    const std::string& GetId() const { return id; }
    // The id and its property copy.
    void SetId(const std::string& text);
    // The fields, sorted ascending (duplicates kept).
    void SetFieldIds(std::vector<SFieldId> ids);
    int GetFieldCount() const { return static_cast<int>(fieldIds.size()); }
    // `i` must be below GetFieldCount.
    const SFieldId& GetFieldId(int i) const { return fieldIds[static_cast<size_t>(i)]; }
    const std::vector<SFieldId>& GetFieldIds() const { return fieldIds; }

    // --- queries -------------------------------------------------------------------------
    // Binary search.
    bool ContainsField(const SFieldId& field) const;
    // The field of a random entry; null without a grid or fields, or when
    // the drawn id names no field.
    Field* GetRandomField() const;
    // The mean world position of the entries (an entry naming no field adds
    // the origin but counts); false and the zero vector without fields.
    bool GetCenter(jrx::SVec3& position) const;
    // Of the fields `shape` covers anchored on `field` (null entries
    // skipped): one lies in the area, resp. none lies outside it. False for
    // a null field or an unknown shape.
    bool ContainsAnyCoveredField(const Field* field, int shape) const;
    bool ContainsAllCoveredFields(const Field* field, int shape) const;
    // An own field where the unit may stand now (and, with
    // `wholeFootprint`, whose footprint lies in the area), tried from a
    // random entry upwards, then downwards from the entry below it; null.
    Field* FindStandField(const TactUnit& unit, bool wholeFootprint) const;
    // Breadth-first over walkable links from every own field (own fields
    // first, in entry order): the first field where the unit may stand
    // now, giving up after max(3n, 100) fields taken. Clears every field's
    // mark first and leaves the visited ones at 0.
    Field* FindNearestStandField(const TactUnit& unit) const;

    // --- markers -------------------------------------------------------------------------
    bool IsMarked() const { return marked; }
    // Creates (true) or removes (false) the markers when the flag changes.
    void SetMarked(bool flag);
    // Markers as `marked` says (after a load).
    void RefreshMarkers();
    // One slot per entry while markers exist: the marker node or null.
    const std::vector<jrx::SceneNode*>& GetMarkers() const { return markers; }
    // Squares over the fields (red: no field, green: passable, blue: not)
    // when the game option "showAreas" is on.
    virtual void DrawDebug();
    // The squares whatever the option says.
    void DrawFieldSquares() const;

    // --- properties: "Id", a readable and writable string ------------------------------------
    bool SetText(const char* name, const char* text) override;
    bool GetText(const char* name, tvk::CString& text) override;

    // --- the "Area" record and its hooks (objFlags kAreaRecordFlags) ---------------------------
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnBeforeSave(int objFlags);
    void OnAfterSave(int objFlags);
    void OnAfterLoad(int objFlags);

    // The position in the manager's list; -1 until numbered.
    int32_t index = -1;

private:
    void CreateMarkers();
    void RemoveMarkers();
    // Whether the unit may stand on the field now, clear of the other
    // placed units' footprints and reservations, and, when asked, the area
    // holds its whole footprint there.
    bool IsStandField(const TactUnit& unit, const Field& field, bool wholeFootprint) const;

    std::vector<SFieldId> fieldIds;
    std::string id;
    tvk::CString idText;
    bool marked = false;
    std::vector<jrx::SceneNode*> markers;
    std::vector<SField> saveFields;
};
