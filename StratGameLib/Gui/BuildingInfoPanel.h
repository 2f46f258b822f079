#pragma once
// CBuildingInfoPanel: the base management window's tool panel
// "ControlBuildingInfo" on the building the base view has selected: its
// name, picture and description, the people working in it (rows whose
// portraits can be dragged) or, while it is built, its progress and the
// estimated time left; and the buttons to upgrade, demolish and close. It
// refreshes only when the selection changes or the base marks the building
// changed. Main thread only.
#include <cstdint>

#include "StratGameLib/base/BuildingId.h"
#include "tvk/strings/MLString.h"

class CBaseManagementWnd;
class CBasePlatBuilding;
class CGUIButton;
class CGUIControl;
class CGUIListBox;
class CGUIToolControl;

class CBuildingInfoPanel {
public:
    explicit CBuildingInfoPanel(CBaseManagementWnd& window) : owner(window) {}

    void Bind();
    // Per frame, before the new-building panel.
    void Update();
    // The selected building becomes a site of its upgrade; no question asked.
    void Upgrade();
    // The selected building is demolished; no question asked.
    void Destroy();

    // The estimated time of a construction: "TIME_DH" or "TIME_HM" of
    // section "Common" for `minutes` game minutes.
    static tvk::CMLString TimeText(int minutes);
    // Whole game minutes left of a construction at `progress` (0 to 1) of
    // `hours` at construction rate `rate` (above 0).
    static int MinutesLeft(float hours, float progress, float rate);

    // The building the people list shows, or null before any was shown or
    // when it is gone.
    CBasePlatBuilding* GetListBuilding() const;
    int GetPlatX() const { return platX; }
    CGUIToolControl* GetPanel() const { return panel; }
    CGUIListBox* GetPeopleList() const { return peopleList; }
    CGUIControl* GetTimeLabel() const { return timeLabel; }
    CGUIControl* GetProgressPanel() const { return progressPanel; }
    CGUIControl* GetProgressFill() const { return progressFill; }
    CGUIControl* GetProgressBar() const { return progressBar; }
    CGUIButton* GetUpgradeButton() const { return upgradeButton; }
    CGUIButton* GetDestroyButton() const { return destroyButton; }
    int GetRefreshCount() const { return refreshes; }

private:
    void ShowConstruction(const CBasePlatBuilding& building);
    void FillPeople(CBasePlatBuilding& building);

    CGUIToolControl* panel = nullptr;
    CBaseManagementWnd& owner;
    int32_t platX = -1;
    int32_t platY = -1;
    int32_t buildingIndex = -1;
    CGUIControl* typeLabel = nullptr;
    CGUIControl* nameLabel = nullptr;
    CGUIControl* picture = nullptr;
    CGUIListBox* infoList = nullptr;
    CGUIListBox* peopleList = nullptr;
    CGUIControl* progressPanel = nullptr;
    CGUIControl* timeLabel = nullptr;
    CGUIControl* progressBar = nullptr;
    CGUIControl* progressFill = nullptr;
    CGUIButton* upgradeButton = nullptr;
    CGUIButton* destroyButton = nullptr;
    CGUIButton* otherWindowButton = nullptr;
    // The people list's building; none until a building was shown.
    SBasePlatBuildingId listBuilding{-1, -1, -1};
    int refreshes = 0;
};
