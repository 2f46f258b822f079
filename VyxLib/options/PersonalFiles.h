#pragma once
// A player's personal files, side by side in one folder below the working
// directory: the personal options file (the configuration tree written with
// the personal storage bits, kPersonalOptionsSaveMask, which carries the
// game options) and "KeyMapping.cfg" (the key-mapping table). They are read
// and written through a contained plain-folder file system over the working
// directory, never through the game data and never through a link.
//
// The window manager owns the options, the table and the path of the
// options file last named (`optionsPath`); these functions do its work.
#include "tvk/strings/String.h"

class CGameOptions;
class CKeyMappingTable;

// "KeyMapping.cfg" beside the options file: the directory part of
// `optionsPath` (tvk::GetPathDirectory), "/" and the name; the name alone
// when the path has no directory part.
tvk::CString KeyMappingPathOf(const char* optionsPath);

// `optionsPath` becomes `folder` (nothing when null) followed by `fileName`,
// or by the login name and ".cfg" when `fileName` is null. An existing
// options file is read into the options' node (the tree's root) and, when it
// reads whole, the options are loaded from the tree; the root stops saving
// itself on destruction in every case. An existing "KeyMapping.cfg" beside
// it is loaded into `keyMapping`. Missing files leave everything as it was.
// Answers 0.
int ReadPersonalFiles(CGameOptions& options, CKeyMappingTable& keyMapping, tvk::CString& optionsPath,
                      const char* folder, const char* fileName);

// Saves the changed options into the tree and writes both files (each whole
// or not at all, their folder made when missing). The root keeps the file
// name, the personal save mask and the inline setting afterwards. Answers
// -1 without writing when no options path was named yet, -1 after logging
// the path of a file that could not be written (the old file stays), else 0.
int WritePersonalFiles(CGameOptions& options, CKeyMappingTable& keyMapping, const tvk::CString& optionsPath);
