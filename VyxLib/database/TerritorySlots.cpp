/*
 * Translates a resource name into its mine's slot position through a five-row table.
 */
#include "VyxLib/database/TerritorySlots.h"

#include <cstring>

bool SourcePositionFromName(const char* name, int& position)
{
    // The data names the resources; "Noble" is the rare mine.
    static constexpr struct {
        const char* name;
        int position;
    } kMines[] = {
        {"Fuel", tsFuel}, {"Metal", tsMetal}, {"Noble", tsRare}, {"Chemicals", tsChemical}, {"Crystals", tsCrystal}};
    for (const auto& mine : kMines) {
        // The name must not be null, because strcmp reads it on the first pass.
        if (std::strcmp(mine.name, name) == 0) {
            position = mine.position;
            return true;
        }
    }
    position = tsLast;
    return false;
}
