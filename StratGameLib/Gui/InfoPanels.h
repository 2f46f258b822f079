#pragma once
// The two side panels the research and manufacture windows share: the
// requirement list of the information panel "ControlInfoWnd" (the story
// entities a technology or an item needs, green when reached, red when
// not) and the person panel "ControlPeopleInfo" (face, name, level in the
// window's trade, status text and finished trainings). Main thread only.
#include <string>
#include <vector>

class CGUIListBox;
class CGUIWnd;
class CStratUnit;

// Refills `list` with one row per named story entity: "ControlRequirements"
// when it is active, "ControlRequirementsRed" when not, its display name as
// text and a "Common" tooltip by its kind. Triggers are not listed; a
// resource level whose resource is unknown shows "UNKNOWN_SOURCE", one below
// the level the name; both red and without tooltip. Unknown names and
// entities without a type are skipped.
void FillRequirementList(CGUIListBox* list, const std::vector<std::string>& entityNames);

// Fills the person panel `panel` with `person` and the level of career
// `career` (CUnitExperience::EType); false, with the panel untouched, when
// the person lacks the character, unit or career it needs.
bool FillPersonPanel(CGUIWnd* panel, const CStratUnit& person, int career);
