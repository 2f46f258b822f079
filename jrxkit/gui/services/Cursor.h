#pragma once
// Stand-in for the mouse cursor manager until it exists (replaced by the
// mouse cursors of the GUI toolkit): it keeps the cursor list the window
// manager read, "loads" the cursor files by counting them and selects a
// cursor by name.
#include <string>
#include <vector>

class CCursor {
public:
    struct SEntry {
        std::string name;
        std::string file;
    };

    void SetList(std::vector<SEntry> entries) { list = std::move(entries); }
    const std::vector<SEntry>& GetList() const { return list; }
    // Loads the listed files; answers how many there are.
    int LoadCursorFiles()
    {
        loaded = int(list.size());
        return loaded;
    }
    int GetLoadedCount() const { return loaded; }
    // Selects the first cursor of that name; false (selection kept) when none.
    bool Select(const char* name)
    {
        for (const SEntry& entry : list)
            if (name && entry.name == name) {
                selected = entry.name;
                return true;
            }
        return false;
    }
    const std::string& GetSelected() const { return selected; }

private:
    std::vector<SEntry> list;
    std::string selected;
    int loaded = 0;
};
