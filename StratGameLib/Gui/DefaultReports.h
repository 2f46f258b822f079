#pragma once
// What the geosphere window's report panels say while the strategy scripts
// and messages leave their slots empty: one report a panel, built from the
// game state as entries joined by "<BR>", and the strategic window its
// go-to button leads to. Also the group leaders the research and
// manufacture windows name. Keys are translated in the package "Globe";
// translated texts used as formats are checked against their values
// (db::FormatChecked), so a text that does not fit is shown as it stands.
#include "tvk/strings/MLString.h"
#include "tvk/strings/WString.h"

class CStratGame;
class LocalizationPack;

// A panel's default report and its go-to button.
struct SDefaultReport {
    tvk::CWString text;
    const char* gotoKey = nullptr;  // the button's text, a "Globe" key
    int gotoTarget = 0;             // a strategic window index
};

// The reports of the research, manufacture, other, event and diplomacy
// panels, in that order (CGeosphereWnd::EReportPanel).
// The texts come from `texts` (GlobeText).
SDefaultReport BuildResearchReport(CStratGame& game, LocalizationPack* texts);
SDefaultReport BuildManufactureReport(CStratGame& game, LocalizationPack* texts);
SDefaultReport BuildOtherReport(CStratGame& game, LocalizationPack* texts);
SDefaultReport BuildEventReport(CStratGame& game, LocalizationPack* texts);
SDefaultReport BuildDiplomacyReport(CStratGame& game, LocalizationPack* texts);
// By panel index; an index outside the five gives an empty report.
SDefaultReport BuildDefaultReport(CStratGame& game, int panel, LocalizationPack* texts);

// The leader of research group `index` of the game's research manager (its
// best scientist at the base) with the character's "project" text in
// `text`; -1 (text untouched) when the group has nobody or the index is
// outside the groups.
int GetResearchGroupInfo(CStratGame& game, int index, tvk::CMLString& text);
// The same for manufacture group `index`: its best technician and the
// character's "shift" text.
int GetManufactureGroupInfo(CStratGame& game, int index, tvk::CMLString& text);
