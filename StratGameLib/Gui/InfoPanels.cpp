/*
 * Fills controls the caller owns from the story entities, the resource list and a person's unit.
 * Both lists are refilled the same way: BeginListFill, one NextListRow per shown entry, then
 * EndListFill. Entries that do not qualify are skipped before a row is requested, so they leave no
 * gap.
 */
#include "StratGameLib/Gui/InfoPanels.h"

#include <cstring>

#include "StratGameLib/base/WorkCrew.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratUnit.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/UnitTrainings.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kMetRow = "ControlRequirements";
constexpr const char* kUnmetRow = "ControlRequirementsRed";

// The kind is compared exactly, case included: "Equipment" gives "TOOLTIP_ITEM", and a kind
// outside the table gives "TOOLTIP_OTHER", so the result is never null.
const char* TooltipKey(const char* kind)
{
    static constexpr struct {
        const char* kind;
        const char* key;
    } kKeys[] = {{"Equipment", "TOOLTIP_ITEM"},
                 {"Technology", "TOOLTIP_RESEARCH"},
                 {"Building", "TOOLTIP_BUILDING"},
                 {"SourceLevel", "TOOLTIP_SOURCE"},
                 {"Station", "TOOLTIP_STATION"}};
    for (const auto& entry : kKeys)
        if (std::strcmp(kind, entry.kind) == 0) return entry.key;
    return "TOOLTIP_OTHER";
}

void AddRow(CGUIListBox* list, const char* rowTemplate, const tvk::CMLString& text, const char* tooltipKey)
{
    CGUIControl* row = NextListRow(list, rowTemplate);
    if (!row) return;
    row->SetCaption(text, false);
    // Set on every row, to an empty text when the key is null, so a row cannot keep an older
    // tooltip.
    row->SetTooltip(tooltipKey ? jrx::LocalizeString(tooltipKey, "Common") : tvk::CMLString());
}

bool IsActive(const char* entityName)
{
    // Without an entity manager nothing counts as active, and the requirements show as unmet.
    const CEntityManager* entities = GEntityManager();
    return entities && entities->IsActive(entityName);
}

}  // namespace

void FillRequirementList(CGUIListBox* list, const std::vector<std::string>& entityNames)
{
    if (!list) return;
    const CEntityList* entities = GetEntityList();
    const CResourceList* resources = GResourceList();
    BeginListFill(list);
    for (const std::string& name : entityNames) {
        // Without an entity list no name is found, yet the fill still runs to its end and leaves
        // no requirement rows.
        const SubEntity* entity = entities ? entities->Find(name.c_str()) : nullptr;
        if (!entity || !entity->entityType) continue;
        const char* kind = entity->entityType->name.CStr();
        if (std::strcmp(kind, "Trigger") == 0) continue;
        if (std::strcmp(kind, "SourceLevel") == 0 && !entity->ListOfSource.empty()) {
            // Only the first source of the entity is checked. A missing resource list is treated
            // like a resource not yet found.
            const EntitySource& source = entity->ListOfSource.front();
            const CResource* resource = resources ? resources->GetByType(source.sourceKind) : nullptr;
            if (!resource || !resource->IsAvailable()) {
                AddRow(list, kUnmetRow, jrx::LocalizeString("UNKNOWN_SOURCE", "Common"), nullptr);
                continue;
            }
            // With levelKind 3, a resource at level 2 gets the red row here. At level 3 it falls
            // through to the row below, where the entity must still be active to show as met.
            if (resource->level < source.levelKind) {
                AddRow(list, kUnmetRow, entity->localizedName, nullptr);
                continue;
            }
        }
        AddRow(list, IsActive(name.c_str()) ? kMetRow : kUnmetRow, entity->localizedName, TooltipKey(kind));
    }
    EndListFill(list, true);
}

bool FillPersonPanel(CGUIWnd* panel, const CStratUnit& person, int career)
{
    CVYXUnit* unit = person.GetUnit();
    const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
    // A null unit leaves character null, so this one test also guards every use of unit below. It
    // has to come before the first control is written, since a false result promises an unchanged
    // panel.
    if (!panel || !character || !person.GetExperience(career)) return false;
    // Each control is optional: one the panel lacks is passed over and the rest are still filled.
    if (CGUIControl* picture = GetControl(panel, "ControlPeoplePic")) {
        picture->SetTypeLabel();
        picture->SetModel0(character->g_ifacehead2did.CStr());
    }
    if (CGUIControl* name = GetControl(panel, "LabelName")) name->SetCaption(unit->GetName(), false);
    SetControlNumber(GetControl(panel, "LabelLvl"), CareerLevel(*unit, career));
    tvk::CMLString info;
    GetInfoText(person, info);
    SetSingleRowText(GetListBox(panel, "ListboxPeopleInfo"), "ItemPeopleInfo", info);
    CGUIListBox* trainings = GetListBox(panel, "ListboxTrainings");
    BeginListFill(trainings);
    CUnitTrainingList& list = unit->GetTrainings();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CUnitTraining* training = list.GetTraining(i);
        const SubTraining* record = training ? training->GetRecord() : nullptr;
        // Trainings still in progress, or without a record to take name and icon from, get no row.
        if (!record || !training->IsCompleted()) continue;
        CGUIControl* row = NextListRow(trainings, "ControlTrainings");
        if (!row) continue;
        row->SetCaption(record->nameText, false);
        if (CGUIControl* icon = GetControl(row, "ControlTrainingIcon"))
            icon->SetModel0(record->g_trainingiconid.CStr());
    }
    EndListFill(trainings, true);
    return true;
}
