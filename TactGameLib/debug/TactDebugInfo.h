#pragma once
// TactDebugInfo: the battle's debug switches, one per tactical
// game (its member debugInfo). The developers' console sets them, the render
// pass and the clock read them; the defaults below are those of the Part.
// The drawing operations use OpenGL 1.x immediate mode inside the render
// pass and restore every state they change. Game time here is the battle's
// (TactGame::GetGameTimeMs): it stands still while the battle is paused, so
// no timed line expires then. Main thread only.
#include <cstdint>
#include <vector>

#include "VyxLib/sound/SoundSet.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class TactDebugInfo {
public:
    // A text panel of the battle window. A negative left counts from the
    // window's right edge, a negative top from its bottom edge.
    struct SPanel {
        tvk::CString text;
        int32_t left = 0, top = 0, width = 0, height = 0;
        bool shown = false;
    };
    // A world-space line drawn from `start` (game ms) until start + duration.
    struct STimedLine {
        jrx::SVec3 from, to, colour;
        int32_t start = 0;
        int32_t duration = 0;
    };
    // The panels the console toggles.
    enum EPanel { kUnitInfoPanel = 1, kPathInfoPanel = 2, kCursorInfoPanel = 4 };
    static constexpr int kPanelCount = 6;

    // The six hidden panels with the text "X" at the Part's places.
    TactDebugInfo();

    // Appends a line whose start is the game time now.
    void AddTimedLine(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour, int32_t durationMs);
    // Draws the live lines in one line list and drops those whose start +
    // duration lies behind the game time; lines starting later stay undrawn.
    void DrawTimedLines();
    // One world-space line of `width` pixels in `colour`.
    static void DrawLine(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour, float width);
    // The debug line (width 3) or point (size 10) when its switch is on.
    void DrawDebugLine(const jrx::SVec3& colour) const;
    void DrawDebugPoint(const jrx::SVec3& colour) const;
    // Flips a panel's shown flag; an index outside 0..5 is ignored.
    void TogglePanel(int index);
    // Refreshes the texts of the shown panels: 1 the first selected unit's
    // plan, 2 empty, 4 the cursor field as "[x, y, level]".
    void UpdatePanelTexts();

    const std::vector<SPanel>& GetPanels() const { return debugLabels; }
    const std::vector<STimedLine>& GetTimedLines() const { return timedLines; }

    bool unnamedSwitch = false;
    bool drawFields = false, drawCeilings = false, drawFieldConnections = false, drawFieldMaterials = false;
    bool drawFieldCosts = false, drawFieldLevels = false, drawShapePassability = false;
    bool drawShapeStandability = false, drawShapeUnderCursor = false;
    int32_t debugShapeId = 0;
    bool drawLastPath = false, drawFieldOccupancy = false;
    float occupancyStartZ = 0.0f;
    int32_t occupancyTick = 0;
    bool debugPathEnabled = false;
    int32_t debugPathShapeId = 0;
    int32_t debugPathHeight = 180;
    bool drawDoorFields = false;
    CSoundSet soundSet;
    float listenerHeight = 0.0f;
    int32_t placeSubRace = -1, placeEnemyUnit = -1;
    bool placeWithModel = false;
    tvk::CString placeModelFile, placeSecondText;
    bool placeUnitArmed = false, drawLogicNodes = false, adjustFormationSpeed = false;
    int32_t cursorField[3] = {-1, -1, -1};  // x, y, level under the cursor
    bool aiEnabled = true;                  // the squad AI thinks each tick
    bool timeFrozen = false;                // speed changes refused
    bool untouchable = false;               // "untouch": the player's own soldiers take no damage
    bool unreadSwitch = false, drawHelperMarker = false;
    tvk::CString helperName;
    bool lineShown = false;
    jrx::SVec3 lineStart{0.0f, 0.0f, 0.0f}, lineEnd{0.0f, 0.0f, 0.0f};
    bool pointShown = false;
    jrx::SVec3 point{0.0f, 0.0f, 0.0f};
    bool debugLines = false;  // the visibility checks add their sight rays
    bool drawHelperBoxes = false, noPhysicsFalls = false, drawFallInfo = false, unsetSwitch = false;
    bool onSwitch = true;
    int32_t value = -1;
    bool noVisibility = false, soundDebug = false, debugModels = false, action135Switch = false;

private:
    std::vector<SPanel> debugLabels;
    std::vector<STimedLine> timedLines;
};
