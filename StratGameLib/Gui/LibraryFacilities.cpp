// The library's technologies tab (the researched technologies by origin)
// and facilities tab (buildings, stations, vehicles and materials).
#include <cstring>
#include <vector>

#include "StratGameLib/Gui/LibraryTab.h"
#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/StationList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Vehicle.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

void SetTitleLabel(CGUIControl* row, const tvk::CMLString& title)
{
    // A missing row or a template without this label is simply passed over.
    CGUIControl* label = row ? GetControl(row, "LabelGenericInfoTitle") : nullptr;
    if (!label) return;
    label->SetCaption(ShownAsWritten(title), false);
}

// A described row of `templateName`: the title, the picture control's
// model (`picture` null leaves it, "" clears it) and the grown text.
CGUIControl* AddDescription(CGUIListBox* info, int number, const char* templateName, const tvk::CMLString& title,
                            const char* pictureControl, const char* picture, const tvk::CMLString& text)
{
    // Without a row nothing else is done and the caller gets null.
    CGUIControl* row = NextListRow(info, templateName);
    if (!row) return nullptr;
    SetListRowValue(*row, number);
    SetTitleLabel(row, title);
    // Both names must be given before the picture is touched. Stations pass null for both and
    // leave it alone; materials pass "" and so take the branch that hides the icon.
    if (pictureControl && picture) {
        CGUIControl* control = GetControl(row, pictureControl);
        // A facility without a picture shows none, not an empty frame.
        if (control && *picture) {
            control->SetModel0(picture);
            control->Show();
        } else if (control) {
            control->SetModel(nullptr, false);
            control->Hide();
        }
    }
    CLibraryWnd::SetGrowingText(row, "ControlGenericInfoText", text);
    return row;
}

// All the entities must be active. An empty list passes, even without an entity manager, so a
// record with no prerequisites is listed from the start; with prerequisites and no manager the
// answer is false.
bool EntitiesActive(const std::vector<int>& entities)
{
    const CEntityManager* manager = GEntityManager();
    for (const int entity : entities)
        if (!manager || !manager->IsActive(entity)) return false;
    return true;
}

// The same rule for prerequisites held by name; the element type of a record's ListOfPrerequisity
// picks the overload.
bool EntitiesActive(const std::vector<tvk::CString>& entities)
{
    const CEntityManager* manager = GEntityManager();
    for (const tvk::CString& entity : entities)
        if (!manager || !manager->IsActive(entity.CStr())) return false;
    return true;
}

// A section with a localised header row that stays when the section is
// empty, unless `hideWhenEmpty`.
SLibrarySection FixedSection(CLibraryWnd& window, const char* titleId, bool hideWhenEmpty)
{
    SLibrarySection section;
    section.title = titleId;
    section.localise = true;
    // The function runs later than this call, and it holds the window by reference and the title
    // as a bare pointer. Both must outlive the section, so pass a string literal as titleId.
    section.header = [&window, titleId, hideWhenEmpty](CGUIListBox* info, int number) {
        CGUIControl* row = window.AddHeaderRow(info, window.Localised(titleId), false, number);
        // The returned rows are the ones to hide when the section has no entries. An empty vector
        // therefore keeps the header in place.
        return hideWhenEmpty ? std::vector<CGUIControl*>{row} : std::vector<CGUIControl*>{};
    };
    return section;
}

}  // namespace

// Makes one section per technology origin, in table order, also for origins without a finished
// technology. Nothing is drawn while collecting: headers and entries carry functions that add
// their rows when called with a list and a number.
void CLibraryWnd::BuildTechnologiesTab()
{
    if (!StartBuild(etTechnologies)) return;
    std::vector<int> completed;
    CResearchManager* research = GResearchManager();
    // Without a research manager the list stays empty, so the loop below that dereferences
    // research has no passes.
    if (research) research->ListCompleted(completed, false);
    std::vector<SLibrarySection> sections;
    const CTechnologyOriginList* origins = GetTechnologyOriginList();
    // Without an origin table there are no sections, and BuildTab receives an empty vector.
    for (int o = 0; origins && o < int(origins->list.size()); ++o) {
        const SubTechnologyorigin& origin = origins->list[size_t(o)];
        SLibrarySection section;
        section.title = origin.nameText;
        // The title is copied into the function, so the header does not depend on the section or
        // the origin record later.
        section.header = [this, title = origin.nameText](CGUIListBox* info, int number) {
            return std::vector<CGUIControl*>{AddHeaderRow(info, title, false, number)};
        };
        for (const int index : completed) {
            const SubTechnology* technology = research->GetResearch(index)->GetTechnology();
            // originIndex is the position in the origin list: a technology with index 2 lands in
            // the third section only, and one whose index matches no origin is not listed.
            if (!technology || technology->originIndex != o) continue;
            // The technology is kept as a pointer, so its record must stay loaded as long as the
            // entry is used; the icon name is copied.
            section.entries.push_back({technology->GetName(), false,
                                       [technology, icon = origin.g_originiconid](CGUIListBox* info, int number) {
                                           AddDescription(info, number, "ItemGenericInfo", technology->GetName(),
                                                          "ControlGenericInfoIcon", icon.CStr(),
                                                          technology->descriptionFinished);
                                       }});
        }
        sections.push_back(std::move(section));
    }
    BuildTab(etTechnologies, sections);
}

// Collects four sections in the order they are pushed: buildings, stations, vehicles, materials.
// The entry functions keep references or pointers into the database tables, so those tables must
// not be reloaded or resized while the entries are in use.
void CLibraryWnd::BuildFacilitiesTab()
{
    if (!StartBuild(etFacilities)) return;
    std::vector<SLibrarySection> sections;

    // The only section here whose header disappears when nothing is listed under it.
    SLibrarySection buildings = FixedSection(*this, "SECTION_BUILDINGS", true);
    bool monumentListed = false;
    if (const CBuildingList* list = GetBuildingList()) {
        for (const SubBuilding& building : list->list) {
            if (building.type == "construction" || building.type == "slot") continue;
            // Tested before the monument rule, so a locked monument does not take the single
            // place. If the first is locked and the second and third are unlocked, the second is
            // listed and the third skipped.
            if (!EntitiesActive(building.ListOfPrerequisity)) continue;
            // Of the monuments only the first one counts.
            if (std::strncmp(building.name.CStr(), "Monument", 8) == 0) {
                if (monumentListed) continue;
                monumentListed = true;
            }
            buildings.entries.push_back({building.GetName(), false, [&building](CGUIListBox* info, int number) {
                                             AddDescription(info, number, "ItemGenericInfoImage", building.GetName(),
                                                            "ControlGenericInfoImage", building.g_iconid.CStr(),
                                                            building.description);
                                         }});
        }
    }
    sections.push_back(std::move(buildings));

    SLibrarySection stations = FixedSection(*this, "SECTION_STATIONS", false);
    if (const CStationList* list = GetStationList()) {
        // The first record is the empty slot's, never a station to describe.
        for (size_t i = 1; i < list->list.size(); ++i) {
            // Bound to the record inside the table, not to a loop copy, because the function below
            // captures it by reference.
            const SubStation& station = list->list[i];
            if (!EntitiesActive(station.ListOfPrerequisity)) continue;
            stations.entries.push_back({station.localizedName, false, [&station](CGUIListBox* info, int number) {
                                            AddDescription(info, number, "ItemGenericInfo", station.localizedName,
                                                           nullptr, nullptr, station.localizedDescription);
                                        }});
        }
    }
    sections.push_back(std::move(stations));

    // Vehicles have no condition to meet: every record in the table gets an entry.
    SLibrarySection vehicles = FixedSection(*this, "SECTION_VEHICLES", false);
    if (const CVehicleTemplateList* list = GetVehicleList())
        for (const SubVehicle& vehicle : list->list)
            vehicles.entries.push_back({vehicle.nameText, false, [&vehicle](CGUIListBox* info, int number) {
                                            AddDescription(info, number, "ItemGenericInfoImage", vehicle.nameText,
                                                           "ControlGenericInfoImage", vehicle.g_modelid.CStr(),
                                                           vehicle.descriptionText);
                                        }});
    sections.push_back(std::move(vehicles));

    SLibrarySection materials = FixedSection(*this, "SECTION_RESOURCES", false);
    if (const CResourceList* resources = GResourceList()) {
        // Resource types count from 1, and kTypes itself is included.
        for (int type = 1; type <= CResourceList::kTypes; ++type) {
            const CResource* resource = resources->GetByType(type);
            // Left null for a resource the player has not found, so such a resource is skipped
            // together with those lacking a record.
            const SubSource* source = resource && resource->IsAvailable() ? resource->GetSourceRecord() : nullptr;
            if (!source) continue;
            materials.entries.push_back({source->nameText, false, [source](CGUIListBox* info, int number) {
                                             AddDescription(info, number, "ItemGenericInfo", source->nameText,
                                                            "ControlGenericInfoIcon", "", source->descriptionText);
                                         }});
        }
    }
    sections.push_back(std::move(materials));
    BuildTab(etFacilities, sections);
}
