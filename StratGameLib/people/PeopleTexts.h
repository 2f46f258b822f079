#pragma once
// The info and biography texts of a person for the people, equipment and
// squad windows, built line by line ("<BR>" breaks) from the localised
// "PEOPLE_*" and "STATUS_*" texts of the package "Common" and the "Bio_*"
// texts of the miscellaneous-text table; localised formats go through the
// checked formatter (a format that does not take the values shows as it
// stands). Each operation empties its output first and leaves it empty for
// a person without shared unit (the info text also without a building).
// RecordMissionResults keeps the mission history the biography reads.
#include "tvk/strings/MLString.h"

class CStratUnit;
struct CMissionDebriefingInfo;

// Name, nick, status, building and the role lines (highest level first).
// The design places this on the person as CStratUnit::GetInfoText.
void GetInfoText(const CStratUnit& person, tvk::CMLString& text);
// The line of role `kind` (0 soldier, 1 scientist, 2 technician).
void GetRoleLine(const CStratUnit& person, int kind, tvk::CMLString& text);
// The character's biography, then the achievement and history lines.
// The design places this on the person as CStratUnit::GetBiography.
void GetBiography(const CStratUnit& person, tvk::CMLString& text);
// The people in the debriefing count a mission and their kills, and get the
// flag of the active mission's kind.
void RecordMissionResults(const CMissionDebriefingInfo& debriefing);
