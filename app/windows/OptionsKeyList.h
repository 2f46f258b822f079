#pragma once
// The key page of the options window: the rows of the key-mapping table in
// "ListboxKeyMap", section by section (a header from "ItemSection", then one
// "ItemKeyMap" row per action with its caption, key 1 on "ButtonA" and key 2
// on "ButtonB"). A click on a key button runs the key capture dialog over
// it; a key another action of the same section already has is a conflict
// the player settles once (Cancel keeps the old key; "change anyway" empties
// every other button of the section that has it). OK copies the changed
// buttons into the table; nothing else touches the table.
//
// An empty key text means "no key" and never conflicts. A button emptied by
// "change anyway" counts as changed, so the table loses the key as the list
// showed. Main thread only.
#include <cstddef>
#include <vector>

class CGUIDrawable;
class CGUIListBox;
class CGUIWnd;
class CKeyMappingTable;

class COptionsKeyList {
public:
    // Message dialog kinds of the window manager.
    static constexpr int kMessageDialog = 3;
    static constexpr int kKeyCaptureDialog = 4;

    void Bind(CGUIWnd& window);
    // Clears the list and lists sections 1, 2 ... of `table` up to the first
    // section without rows (later sections are not listed); clears every
    // changed flag. Rows without a table entry have no section.
    void Fill(const CKeyMappingTable& table);
    // Runs the capture for `button` (a key button of the list; anything else
    // does nothing). `owner` owns the dialogs' runs.
    void Capture(CGUIDrawable* button, CGUIWnd* owner);
    // Copies the changed buttons' texts into their rows and parses those
    // rows again.
    void Apply(CKeyMappingTable& table) const;

    // For tests: the table row of list item `item` (-1 for a section header
    // or no item), and whether its key button (0 ButtonA, 1 ButtonB) changed.
    int RowOfItem(int item) const;
    bool IsChanged(int item, int key) const;

private:
    struct SRow {
        int listItem = -1;
        int tableRow = -1;
        int section = 0;
        CGUIDrawable* keys[2] = {nullptr, nullptr};
        bool changed[2] = {false, false};
    };
    // The row and key index of a key button; false when it is none.
    bool FindButton(const CGUIDrawable* button, size_t& row, int& key) const;
    // False when the player kept the other action's key (the button is set
    // back to `oldText`).
    bool ResolveConflict(size_t row, int key, const char* oldText, CGUIWnd* owner);

    CGUIListBox* list = nullptr;
    std::vector<SRow> rows;
};
