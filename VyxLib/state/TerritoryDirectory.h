#pragma once
// What the shared library reads of the strategic game's territories: their
// display names by id. The strategic game's territory list implements it
// and installs itself for the game's lifetime; none is installed otherwise.
namespace tvk {
class CMLString;
}

class ITerritoryDirectory {
public:
    virtual ~ITerritoryDirectory() = default;
    // The display name of the first territory with the id into `name`;
    // false, with `name` unchanged, when no territory has it.
    virtual bool GetDisplayedName(const char* id, tvk::CMLString& name) const = 0;
};

// The installed directory, or null.
ITerritoryDirectory* GTerritoryDirectory();
// `directory` is not owned; null uninstalls.
void SetTerritoryDirectory(ITerritoryDirectory* directory);
