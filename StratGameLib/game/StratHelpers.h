#pragma once
// Small helpers of the strategic layer around the game object.
#include <vector>

namespace tvk {
class CMLString;
}

// For the strategic windows' mission and vehicle controls: 2 while a
// battle's result waits, else 0 when the soldiers' craft is parked and 1
// when it is not.
int GetGlobeDispatchState();
// True when every entity index of `entities` is active (an empty list is).
// With `withResources` each entity's required resources must also be there.
// The design calls this ArePrerequisitesActive.
bool AreEntitiesActive(const std::vector<int>& entities, bool withResources);
// Shows the tutorial window's row `tutorialRow` when no meeting runs, the
// tutorial window exists and is not shown, and the row is due (with `once`
// not when it was processed already): then the game pauses, the tutorial
// state records the GUI time and the answer is true.
bool ShowStratTutorial(int tutorialRow, int once);
// A duration as days and hours ("TIME_DH") or, under a day, hours and
// minutes ("TIME_HM") of the section "Common"; `text` keeps the id and gets
// the formatted text. A localised format whose placeholders are not the two
// integers is used as it stands (and logged once).
// The design calls this FormatDuration.
void FormatTimeSpan(int seconds, tvk::CMLString& text);
