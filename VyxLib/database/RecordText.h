#pragma once
// The localised texts of database records: a text member's plain part holds
// a key made of the record's id as read from its file and a key word
// ("%03d::name" gives "003::name" for id 3, "-01::name" for -1), and its wide
// part what the active localisation pack holds for that key in the table's
// section.
#include "tvk/strings/MLString.h"

namespace db {

// Writes the key of `keyPattern` (one %d conversion) and `id` into `text`
// and looks it up in `section` of the main window's localisation pack. A key
// the pack lacks, a key containing "DEBUG" or a missing pack leaves the key
// itself as the wide text. True when the pack held the key.
bool FillRecordText(tvk::CMLString& text, const char* keyPattern, int id, const char* section);

// Reads the configuration switch "supresslocalizationerrors" of the
// application, so that a missed text leaves it in the configuration
// (created false) for whoever wants reports off; its value changes nothing.
void TouchLocalisationErrorSwitch();

// As FillRecordText, for the fixed key `key`.
bool FillKeyText(tvk::CMLString& text, const char* key, const char* section);

}  // namespace db
