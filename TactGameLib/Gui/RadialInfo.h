#pragma once
// CRadialInfo: the small panel that floats above one battle unit (window
// file keyword "RADIAL_INFO"; the template is named "RadiaInfoWnd"): the
// unit's nick in a colour that tells its side, a stacked health bar, a
// marker that runs along the name while the unit carries out an action,
// the icons of the senses through which an unseen unit is detected, and up
// to kChanceLines lines with the chances of the player's soldiers to hit
// the unit.
//
// The battle window keeps one clone of the template per shown unit and
// gives each its unit every graphics update (SetUnit); the panel keeps its
// colour state and nick while the unit stays the same (the unit key: id
// and campaign record). The unit is borrowed; a panel without a unit does
// nothing. Controls the window file leaves out are hidden placeholders (the
// lookup helpers), so every step runs against a poorer file. Main thread
// only.
#include <cstdint>
#include <string>

#include "VyxLib/database/TutorialIds.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIStackedBar;
class TactUnit;
struct SThreatSlot;

class CRadialInfo : public CGUIControl {
public:
    static constexpr const char* kTemplateName = "RadiaInfoWnd";
    static constexpr int kChanceLines = 7;
    // Above the model's upper reference point, in world units.
    static constexpr float kHeadClearance = 20.0f;
    // Name colour states (GetLastState); -1 none applied.
    enum EState : int32_t { kPlain = 0, kSelected = 1, kPointed = 2 };
    // Tutorials of a detected unit: 22 for the types of kSightTutorialTypes, 21 for the others.
    static constexpr int kSightTutorial = tiTDetectVision;
    static constexpr int kSenseTutorial = tiTDetect;

    explicit CRadialInfo(CGUIWnd* parent);
    // The copy shows the same unit; its controls are its own clones.
    CRadialInfo(const CRadialInfo& other);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    // True for "CRadialInfo" and "CGUIControl", else the engine's chain.
    bool IsKindOf(const char* name) const override;
    CGUIControl* Clone() const override;
    // The control's post-load, then InitControls.
    void PostLoad() override;
    // Hides the panel, then the engine's deactivation.
    void Deactivate(bool notify) override;
    // Without a unit nothing; else Update, PlaceAboveUnit and the show.
    void Show() override;
    // Places the panel over its unit (when it has one) every graphics update.
    void UpdateHook() override;

    // Labels of the direct children, the controls looked up, the bar
    // coloured, "ControlProgress" and "ContainerDetection" hidden.
    void InitControls();
    // Ignored without a unit or one without its campaign record. A unit of
    // another key resets the colour state and the nick; then Show.
    void SetUnit(TactUnit* unit);
    TactUnit* GetUnit() const { return unit; }
    // The name, health bar, chance lines, detection icons and action marker
    // from the unit's state now.
    void Update();
    // The top centre of "ContainerTargetPlace" goes to the projection of the
    // point kHeadClearance above the unit's head; hidden when that point lies
    // behind the camera or nothing projects it.
    void PlaceAboveUnit();
    int32_t GetLastState() const { return lastState; }
    // The panel only informs: the pointer passes through it to the battle
    // view, over its name plate too.
    bool HitTest(int, int, bool) override { return false; }

    // The chance line of one soldier's record ("[45%], <12%>", "*30%(3)");
    // empty when nothing of it is shown.
    static std::string ChanceLine(const SThreatSlot& record);

private:
    void UpdateName(bool shown, bool pointed, bool selected, bool hostile, bool dead);
    void UpdateHealth(bool shown, bool dead);
    void UpdateChanceLines(bool forced, bool pointed);
    void UpdateDetection(bool seen, bool dead);
    void UpdateActionMarker(bool friendly, bool shown);
    void FetchControls();

    TactUnit* unit = nullptr;  // not owned
    uint32_t unitKey = 0;
    int32_t lastState = -1;
    bool nameSet = false;
    CGUIControl* nameContainer = nullptr;
    // The name plate's width in the window file: the most a name takes.
    int plateWidth = 0;
    CGUIControl* nameLabel = nullptr;
    CGUIControl* actionMarker = nullptr;
    CGUIControl* place = nullptr;
    CGUIControl* progress = nullptr;
    CGUIControl* progressCurrent = nullptr;
    CGUIControl* detection = nullptr;
    CGUIStackedBar* healthBar = nullptr;
    CGUIControl* chanceLabels[kChanceLines] = {};
};
