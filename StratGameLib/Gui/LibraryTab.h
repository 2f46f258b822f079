#pragma once
// What a library tab shows, gathered before either list is filled: its
// sections in order, each with its entries. CLibraryWnd::BuildTab numbers
// the entries from 0 and fills the tree and the information list from the
// same gathering, so both lists always number the same entries. Main
// thread only.
#include <functional>
#include <vector>

#include "tvk/strings/MLString.h"

class CGUIControl;
class CGUIListBox;

// The text's wide part alone (the 8-bit part widened when it has none):
// a caption shown as written that no one takes for a text key.
tvk::CMLString ShownAsWritten(const tvk::CMLString& text);

struct SLibraryEntry {
    tvk::CMLString title;
    bool localise = false;
    // Adds the entry's information rows: the first numbered `number`, any
    // further ones CLibraryWnd::kNoEntry.
    std::function<void(CGUIListBox* info, int number)> describe;
};

struct SLibrarySection {
    tvk::CMLString title;
    bool localise = false;
    // Adds the section's header rows numbered `number` (the next entry's)
    // and gives back those hidden when the section has no entry; without
    // it, one "ControlSectionName" row with the title, always shown.
    std::function<std::vector<CGUIControl*>(CGUIListBox* info, int number)> header;
    std::vector<SLibraryEntry> entries;
};
