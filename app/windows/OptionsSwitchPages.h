#pragma once
// The check-box pages of the options window: the general settings
// (tooltips, tutorial hints, video subtitles: group "misc" of the "game"
// set), the strategic notifications (per strategic event "Check" + event +
// Log, Pause or Speech, and "CheckAutoWard") and the tactical settings (per
// tactical event "Check" + event + Center, Pause, Log or Speech, the combat
// log level on "RadioButtonCombatLog", camera and unit-panel switches and
// the automatic repeat and reload of each weapon kind). Each page loads
// from its option set and stores into it; nothing is applied to the engine.
// Main thread only.
#include <vector>

class CGameGroupOptions;
class CGUICheckBox;
class CGUIRadioButton;
class CGUIWnd;
class CStratOptions;
class CTactOptions;

class COptionsSwitchPages {
public:
    // Finds every check box of the three pages (placeholders for missing
    // ones).
    void Bind(CGUIWnd& window);

    // Check boxes set without notification; the tactical controls from the
    // combat log onward with notification, the level clamped to the group.
    void LoadGeneral(const CGameGroupOptions& options);
    void LoadStrategic(const CStratOptions& options);
    void LoadTactical(const CTactOptions& options);
    // Each option takes its control's state; combatLogLevel the checked
    // index (-1 when none).
    void StoreGeneral(CGameGroupOptions& options) const;
    void StoreStrategic(CStratOptions& options) const;
    void StoreTactical(CTactOptions& options) const;

private:
    std::vector<CGUICheckBox*> general;
    std::vector<CGUICheckBox*> strategic;
    std::vector<CGUICheckBox*> tactical;  // events, then the switches after the combat log
    CGUIRadioButton* combatLog = nullptr;
};
