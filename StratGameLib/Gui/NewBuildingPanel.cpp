// The new-building panel: the lists of building types that can be started,
// the info panel of the chosen type, of the selected building's upgrade or
// of a pressed person, and the placing mode of the base view.
#include "StratGameLib/Gui/NewBuildingPanel.h"

#include <string>

#include "StratGameLib/Gui/BaseManagementWnd.h"
#include "StratGameLib/Gui/BaseWindowNames.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/PeopleTexts.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "VyxLib/texts/RichTextStyle.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Keeps the panels in step with the base mode: list choices and pressed faces change the mode or
// the shown person, and Update reads both every frame and restores, refills or minimizes the
// panels to match. A type travels as its index in the building table: FillLists stores it in the
// row, OnListSelection reads it back, and ShowTypeInfo passes it on to the base mode.
// shownPersonId is the shared state, with -1 for nobody; while a person is set, HidePanels and
// ShowLists leave the info panel open. Bind has to run first, since the other methods use the
// control pointers it finds.
constexpr const char* kInteriorRow = "ControlInteriorBuildings";
constexpr const char* kExteriorRow = "ControlExteriorBuilding";
constexpr int kLeftMouseKey = 1;

const CBuildingList* Types() { return GetBuildingList(); }

tvk::CWString CommonText(const char* key) { return jrx::LocalizeString(key, "Common").GetWide(); }

// Update asks for this every frame, so the test makes Minimize run only when the panel is really
// open.
void MinimizeUnlessMinimized(CGUIToolControl* tool)
{
    if (tool && !tool->IsMinimized()) tool->Minimize(false, true);
}

void RestoreIfMinimized(CGUIToolControl* tool)
{
    if (tool && tool->IsMinimized()) tool->Restore(false, false);
}

// The type's own build time; the builders present make it shorter or longer.
tvk::CMLString BuildTimeText(const SubBuilding& type)
{
    tvk::CMLString text;
    // Minutes become whole seconds; adding 0.5 before the cast rounds to the nearest one. 0.33
    // minutes gives 19.8 + 0.5 = 20.3, so 20 seconds, where the bare cast would give 19.
    FormatTimeSpan(static_cast<int>(type.GetBuildingTimeMinutes() * 60.0f + 0.5f), text);
    return text;
}

}  // namespace

void CNewBuildingPanel::Bind()
{
    panel = GetToolControl(&owner, "ControlNewBuilding");
    infoPanel = GetToolControl(&owner, "ControlNewBuildingInfo");
    buttonNew = GetButton(&owner, "ButtonNew");
    tabSheet = GetTabSheet(&owner, "TabSheetBuildings");
    // Both lists are searched for inside the tab sheet, and the labels below inside the info
    // panel, so those two parents must be looked up before them.
    interiorList = GetListBox(tabSheet, "ListboxInteriorBuildings");
    exteriorList = GetListBox(tabSheet, "ListboxExteriorBuildings");
    nameLabel = GetControl(infoPanel, "LabelNewBuildingName");
    typeLabel = GetControl(infoPanel, "LabelNewBuildingType");
    picture = GetControl(infoPanel, "ControlNewBuildingPic");
    infoList = GetListBox(infoPanel, "ListboxBuildingInfo");
    selectPlaceLabel = GetControl(infoPanel, "LabelSelectPlace");
}

int CNewBuildingPanel::CountBuilt(const SubBuilding& type)
{
    const CBase* base = GBase();
    if (!base) return 0;
    // Buildings still under construction count as well, so with a maxbuilds of 2, one finished and
    // one under way already fill the limit.
    return base->GetBuildingCount(type, CBasePlatBuilding::emBuilt, true, false) +
           base->GetBuildingCount(type, CBasePlatBuilding::emInConstruction, true, false);
}

bool CNewBuildingPanel::IsListed(const SubBuilding& type)
{
    // The first startquantity buildings need no prerequisites. With startquantity 1 and maxbuilds
    // 3, the type is listed freely at 0 built, needs its prerequisites at 1 and 2, and leaves the
    // list at 3. Upgrade templates never get a row, as they are offered through the selected
    // building.
    const int built = CountBuilt(type);
    return !IsUpgradeTemplate(type) && built < type.maxbuilds &&
           (built < type.startquantity || ArePrerequisitesMet(type, false));
}

bool CNewBuildingPanel::IsAvailable(const SubBuilding& type)
{
    // The same waiver as in IsListed, but the prerequisites are tested with true instead of false.
    // A listed type can therefore be unavailable; it keeps its row, with another look and the
    // source text in place of its description. maxbuilds is not tested here.
    return CountBuilt(type) < type.startquantity || ArePrerequisitesMet(type, true);
}

void CNewBuildingPanel::FillLists()
{
    ++fills;
    BeginListFill(interiorList);
    BeginListFill(exteriorList);
    const CBuildingList* types = Types();
    // The walk ends at the first index for which the table returns null.
    for (int i = 0; types && types->GetItem(i); ++i) {
        const SubBuilding& type = *types->GetItem(i);
        if (!IsListed(type)) continue;
        CGUIControl* row = nullptr;
        // The interior test comes first, so a type that passed both would be listed once, as
        // interior; one that passes neither gets no row.
        if (IsInteriorChoice(type))
            row = NextListRow(interiorList, kInteriorRow);
        else if (IsExteriorChoice(type))
            row = NextListRow(exteriorList, kExteriorRow);
        if (!row) continue;
        // The table index is stored because skipped types make row positions differ from it: if
        // types 0 and 1 are not listed, the first row carries 2.
        SetListRowValue(*row, i);
        if (CGUIControl* name = GetControl(row, "LabelName")) name->SetCaption(type.GetName(), false);
        if (CGUIControl* time = GetControl(row, "LabelBuildTime")) time->SetCaption(BuildTimeText(type), false);
        // The row borrows its model from one of two containers inside itself; if that container or
        // its model name is missing, the model is cleared.
        const CGUIControl* look = GetControl(row, IsAvailable(type) ? "ContainerNormal" : "ContainerUnavail");
        const char* file = look ? look->GetModelName(0) : nullptr;
        row->SetModel0(file ? file : "");
    }
    EndListFill(interiorList, true);
    EndListFill(exteriorList, true);
}

void CNewBuildingPanel::OnListSelection(bool interior)
{
    CGUIListBox* list = interior ? interiorList : exteriorList;
    const CGUIControl* row = list ? list->GetSelectedItem() : nullptr;
    // Without a selected row nothing changes, and a running placement goes on.
    if (!row) return;
    shownPersonId = -1;
    RestoreIfMinimized(infoPanel);
    ShowTypeInfo(GetListRowValue(*row), false);
}

void CNewBuildingPanel::ShowTypeInfo(int typeIndex, bool refreshOnly)
{
    const CBuildingList* types = Types();
    const SubBuilding* type = types ? types->GetItem(typeIndex) : nullptr;
    // An unknown index returns before the panel or the base mode is touched.
    if (!type) return;
    shownPersonId = -1;
    RestoreIfMinimized(infoPanel);
    if (nameLabel) nameLabel->SetCaption(type->GetName(), false);
    if (picture) picture->SetModel0(type->g_iconid.CStr());
    // One answer decides the text, the base mode and the place label, so the three cannot
    // disagree.
    const bool available = IsAvailable(*type);
    CBase* base = GBase();
    if (available) {
        ShowInfoText(type->description);
        // Skipped on a refresh: Update shows a selected building's upgrade every frame, and
        // starting a placement there would disturb the selection it is following.
        if (!refreshOnly && base) base->GetMode().StartPlacing(type->isinner, typeIndex);
    } else {
        ShowInfoText(MissingSourcesText(*type));
        if (!refreshOnly && base) base->GetMode().ShowUnavailable(type->isinner, typeIndex);
    }
    // The label asks for a place, so it appears only for a type that can be placed now; an upgrade
    // belongs to the building already selected.
    if (selectPlaceLabel) {
        if (available && !IsUpgradeTemplate(*type))
            selectPlaceLabel->Show();
        else
            selectPlaceLabel->Hide();
    }
}

// Goes through the prerequisite entities and their sources in table order. Requirements already
// met are listed too, in the plain format, so the result is the whole requirement list and not
// just the gaps.
tvk::CMLString CNewBuildingPanel::MissingSourcesText(const SubBuilding& type)
{
    std::u16string text;
    const CEntityList* entities = GetEntityList();
    const CSourceLevelList* levels = GetSourceLevelList();
    const CResourceList* resources = GResourceList();
    for (const int entityIndex : type.prerequisiteEntityIndices) {
        const SubEntity* entity = entities ? entities->GetItem(entityIndex) : nullptr;
        if (!entity) continue;
        for (const EntitySource& source : entity->ListOfSource) {
            const CResource* resource = resources ? resources->GetByType(source.sourceKind) : nullptr;
            if (resource && resource->IsAvailable()) {
                const SubSourcelevel* level = levels ? levels->GetItem(source.sourcelevelIndex) : nullptr;
                const SubSource* record = resource->GetSourceRecord();
                // Skips the line break below as well, so a source without a level record leaves no
                // blank line.
                if (!level) continue;
                // A level equal to the required one is enough: for levelKind 2, a resource at
                // level 1 takes the red format, and one at 2 or 3 the plain one.
                const char* key = resource->level < source.levelKind ? "SOURCE2_RED" : "SOURCE2";
                const tvk::CWString format = CommonText(key);
                db::AppendFormatChecked(
                    text, format.GetText() ? format.GetText() : u"",
                    {record ? record->nameText.GetWide() : tvk::CWString(), level->nameText.GetWide()}, key);
            } else {
                // A resource that is absent or not yet available is not named; the player sees
                // only the text for an unknown source.
                const tvk::CWString format = CommonText("RED");
                db::AppendFormatChecked(text, format.GetText() ? format.GetText() : u"", {CommonText("UNKNOWN_SOURCE")},
                                        "RED");
            }
            text += kRichTextLineBreakWide;
        }
    }
    tvk::CMLString result;
    result.SetWide(tvk::CWString(text.c_str()));
    return result;
}

void CNewBuildingPanel::ShowInfoText(const tvk::CMLString& text) { SetSingleRowText(infoList, kInfoRow, text); }

void CNewBuildingPanel::ShowPersonInfo(int unitId)
{
    const CStratBarracks* barracks = GStratBarracks();
    const CStratUnit* person = barracks ? barracks->Get(unitId) : nullptr;
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    // Every link from id to unit may be null, and leaving here keeps the panel's former content
    // and shownPersonId.
    if (!unit) return;
    const SubCharacter* character = unit->GetCharacterTemplate();
    // A unit without a character template gets an empty name and picture, so those of the previous
    // entry do not remain.
    if (nameLabel) nameLabel->SetCaption(tvk::CMLString(character ? character->name.CStr() : ""), false);
    if (picture) picture->SetModel0(character ? character->GetBigHeadImageId().CStr() : "");
    tvk::CMLString description;
    GetInfoText(*person, description);
    ShowInfoText(description);
    if (selectPlaceLabel) selectPlaceLabel->Hide();
    RestoreIfMinimized(infoPanel);
    shownPersonId = unitId;
    CBase* base = GBase();
    // In the platform and placing modes the next Update would drop the person at once, so the mode
    // is reset. A selected building is kept, because Update then checks whether the person is
    // still in it.
    if (base && base->GetMode().baseMode != CBaseMode::kBuilding) base->GetMode().Reset();
}

void CNewBuildingPanel::ShowLists(bool interior, bool changed)
{
    // Called every frame in the list modes, so an open panel is left alone unless the mode reports
    // a change.
    if (!panel || (!panel->IsMinimized() && !changed)) return;
    if (panel->IsMinimized()) {
        // The lists are filled only on opening; a change of tab while the panel is open keeps the
        // rows as they are.
        FillLists();
        RestoreIfMinimized(panel);
        // A type left over from an earlier visit is put away, but a shown person stays.
        if (shownPersonId < 0) MinimizeUnlessMinimized(infoPanel);
    }
    if (buttonNew) buttonNew->Hide();
    if (tabSheet) tabSheet->SelectTabBySheetName(interior ? "SheetInteriorBuildings" : "SheetExteriorBuildings");
}

void CNewBuildingPanel::HidePanels()
{
    MinimizeUnlessMinimized(panel);
    if (buttonNew) buttonNew->Show();
    if (shownPersonId < 0) MinimizeUnlessMinimized(infoPanel);
}

void CNewBuildingPanel::Update()
{
    CBase* base = GBase();
    if (!base) return;
    CBaseMode& mode = base->GetMode();
    switch (mode.baseMode) {
    case CBaseMode::kBuilding: {
        CBasePlatBuilding* building = base->GetBuildingById({mode.selPlatX, mode.selPlatY, mode.selValue});
        if (!building) return HidePanels();
        const CGUIWndManager* gui = owner.GetManager();
        // While the left button is held the person stays, even if the building no longer has the
        // unit. Once it is released, a person not in this building is forgotten, before the
        // HidePanels calls below, so that they can close the info panel too.
        if (shownPersonId >= 0 && !(gui && gui->IsKeyDown(kLeftMouseKey)) &&
            !building->HasUnit(unsigned(shownPersonId)))
            shownPersonId = -1;
        if (!building->IsUpgradeable()) return HidePanels();
        const int upgrade = building->GetUpgradeTemplateOffs();
        const SubBuilding* type = Types() ? Types()->GetItem(upgrade) : nullptr;
        // Without a usable upgrade record the panels stay as they are.
        if (upgrade < 0 || !type) return;
        // Tested with false, as in IsListed, while ShowTypeInfo tests with true; an upgrade can
        // thus be shown together with its source text.
        if (!ArePrerequisitesMet(*type, false)) return HidePanels();
        MinimizeUnlessMinimized(panel);
        ShowTypeInfo(upgrade, true);
        return;
    }
    case CBaseMode::kPlatform:
    case CBaseMode::kPlacing:
    case CBaseMode::kUnavailable:
        // The person must be cleared before ShowLists, which would otherwise keep the info panel
        // open for them.
        if (shownPersonId >= 0) {
            MinimizeUnlessMinimized(infoPanel);
            shownPersonId = -1;
        }
        ShowLists(mode.selInner != 0, mode.changed != 0);
        // Marks the change as handled; otherwise the tab would be selected again every frame.
        mode.changed = 0;
        return;
    default: HidePanels();
    }
}
