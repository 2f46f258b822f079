#pragma once
// The territory slot templates of "Game/Configs/Strategic/Maps/TerritorySlot.txt":
// a slot's icon and models and the stations that can stand on it. A mine
// slot takes the large row where the territory's major source lies, else the
// small one; the rows are found by name, the names being data keys
// ("Millitary" with a double l, "Excavation" in the singular).
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/MapRecords.h"

class CTerritorySlotTemplateList : public db::CDatabaseTable<SubTerritoryslot, "Territoryslot"> {
public:
    // Each gives the row of its name, -1 when the file lacks it.
    int GetGeosondeIndex() const { return FindIndex("Geosonde"); }
    int GetExcavationIndex() const { return FindIndex("Excavation"); }
    int GetTerraformIndex() const { return FindIndex("Terraform"); }
    int GetMilitaryIndex() const { return FindIndex("Millitary"); }
    // The "...Large" row when `large`, else the "...Small" one.
    int GetFuelIndex(bool large) const { return FindSized("Fuel", large); }
    int GetMetalIndex(bool large) const { return FindSized("Metal", large); }
    int GetNobleIndex(bool large) const { return FindSized("Noble", large); }
    int GetChemicalsIndex(bool large) const { return FindSized("Chemicals", large); }
    int GetCrystalsIndex(bool large) const { return FindSized("Crystals", large); }

private:
    int FindSized(const char* resource, bool large) const;
};
