#pragma once
// CNewBuildingPanel: the base management window's part that starts new
// buildings. "ButtonNew" opens the tool panel "ControlNewBuilding" with the
// interior and exterior building types; choosing one shows its picture,
// name and description (or the sources it still lacks) in the tool panel
// "ControlNewBuildingInfo" and puts the base view into placing mode. The
// same info panel shows the upgrade of the selected building and the person
// whose face was pressed. The panel follows the base mode every frame:
// handlers change the mode and Update makes the panels agree. Main thread
// only.
#include <cstdint>

#include "tvk/strings/MLString.h"

class CBaseManagementWnd;
class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUITabSheet;
class CGUIToolControl;
struct SubBuilding;

class CNewBuildingPanel {
public:
    explicit CNewBuildingPanel(CBaseManagementWnd& window) : owner(window) {}

    // Looks the controls up; from the window's loading.
    void Bind();
    // Per frame, after the building info panel.
    void Update();

    // A row of a list was chosen: the type shown, placing begins.
    void OnListSelection(bool interior);
    // The type of table index `typeIndex`: its picture, name and
    // description or missing sources; unless `refreshOnly` the base mode
    // starts placing it (or shows it as not buildable now).
    void ShowTypeInfo(int typeIndex, bool refreshOnly);
    // The person's face, name and description; nothing for an unknown person.
    void ShowPersonInfo(int unitId);
    void ShowInfoText(const tvk::CMLString& text);
    // One line per source requirement of the type's prerequisites.
    static tvk::CMLString MissingSourcesText(const SubBuilding& type);
    void FillLists();
    void ShowLists(bool interior, bool changed);
    void HidePanels();

    // Buildings of the type (with its upgrades) finished or under way.
    static int CountBuilt(const SubBuilding& type);
    static bool IsListed(const SubBuilding& type);
    static bool IsAvailable(const SubBuilding& type);

    int32_t GetShownPersonId() const { return shownPersonId; }
    void ForgetPerson() { shownPersonId = -1; }
    CGUIToolControl* GetPanel() const { return panel; }
    CGUIToolControl* GetInfoPanel() const { return infoPanel; }
    CGUIListBox* GetInteriorList() const { return interiorList; }
    CGUIListBox* GetExteriorList() const { return exteriorList; }
    CGUIControl* GetNameLabel() const { return nameLabel; }
    CGUIControl* GetSelectPlaceLabel() const { return selectPlaceLabel; }
    CGUIListBox* GetInfoList() const { return infoList; }
    CGUIButton* GetButtonNew() const { return buttonNew; }
    int GetFillCount() const { return fills; }

private:
    CGUIToolControl* panel = nullptr;
    CGUIToolControl* infoPanel = nullptr;
    int32_t shownPersonId = -1;
    CBaseManagementWnd& owner;
    CGUIButton* buttonNew = nullptr;
    CGUITabSheet* tabSheet = nullptr;
    CGUIListBox* interiorList = nullptr;
    CGUIListBox* exteriorList = nullptr;
    CGUIControl* nameLabel = nullptr;
    CGUIControl* typeLabel = nullptr;
    CGUIControl* picture = nullptr;
    CGUIListBox* infoList = nullptr;
    CGUIControl* selectPlaceLabel = nullptr;
    int fills = 0;
};
