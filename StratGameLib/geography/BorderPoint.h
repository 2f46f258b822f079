#pragma once
// A point of a territory border line. Points of edited border data
// (`editor` set) can show a marker on the globe whose size tells the
// point's selection state; the marker exists only after the point's first
// SetSelection (a border's Select) and hangs under the globe scene's mark
// parent. The point owns its marker node: a copy gets a clone of it, and
// assigning or destroying a point deletes its own (with a loaded globe
// scene of a running game; without one there are no nodes to delete).
#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/geography/TerritoryTypes.h"

namespace jrx {
class SceneNode;
}
namespace tvk {
class CString;
}

class CTerritoryBorderPoint {
public:
    // The marker models by selection.
    static constexpr const char* kSmallMarker = "Game/Models/Geosphere/small_08.txt";
    static constexpr const char* kMediumMarker = "Game/Models/Geosphere/medium_08.txt";
    static constexpr const char* kBigMarker = "Game/Models/Geosphere/big_08.txt";

    CTerritoryBorderPoint() = default;
    CTerritoryBorderPoint(const CGeoPoint& position, bool editor) : position(position), editor(editor) {}
    virtual ~CTerritoryBorderPoint();
    // Copies position, editor and selection; the copy's marker is a clone
    // of the source's (none when the source has none or no scene is loaded).
    CTerritoryBorderPoint(const CTerritoryBorderPoint& other);
    // Deletes the target's marker first, then copies as above.
    CTerritoryBorderPoint& operator=(const CTerritoryBorderPoint& other);
    // Moving hands the marker over: a growing point list keeps its markers.
    CTerritoryBorderPoint(CTerritoryBorderPoint&& other) noexcept;
    CTerritoryBorderPoint& operator=(CTerritoryBorderPoint&& other) noexcept;

    // Stores the selection (0, 1 or 2; ETerritorySelection), then UpdateModel.
    void SetSelection(int value);
    // Places the marker at the point, showing the model of `selection`
    // (another value keeps the model it shows). A point whose `editor` is
    // clear shows no marker: its node, if any, is deleted. Nothing happens
    // without a loaded globe scene of a running game.
    void UpdateModel();
    // Deletes the marker node from a loaded globe scene and forgets it.
    void DeleteMarker();

    // Record "CTerritoryBorderPoint": "position" (record "GeoPoint") in the
    // border file's group, "editor" in the save's.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    // Points are the same point when their positions are.
    bool operator==(const CTerritoryBorderPoint& other) const { return position == other.position; }

    jrx::SceneNode* node = nullptr;  // owned by the globe scene
    CGeoPoint position;
    bool editor = false;
    int selection = tselSmall;
};

// The marker model of a selection, or null for a value other than 0, 1 and 2.
const char* BorderMarkerModel(int selection);
