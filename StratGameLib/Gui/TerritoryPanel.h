#pragma once
// CTerritoryPanel: the geosphere window's panel of the selected territory:
// its name, owner (or flooded state) and terrain picture, and up to five
// action buttons that plan the work of the scientists' and technicians'
// vehicles on the territory's slots (geo-sonde, excavations, the five
// mines, military and terraforming stations), each with its slot's cost
// text and station picture, disabled while the vehicle already has that
// work planned or in hand. Keys 176 to 180 reach the same actions. The
// panel refills when the selection changes or the territory is marked
// changed (the fill clears the mark). Main thread only.
#include <cstdint>

class CGeosphereWnd;
class CGUIButton;
class CGUIControl;
class CGUIToolControl;
class CStratGame;
class CTerritory;
class CTerritorySlot;
class CVehicle;
struct SubStation;

class CTerritoryPanel {
public:
    static constexpr int kActions = 5;
    // No territory shown; a record not filled has no slot type.
    static constexpr int32_t kNone = -1;
    // The key-binding actions of the panel: geo-sonde, excavations, any
    // mine, terraforming, military.
    static constexpr int32_t kFirstKeyAction = 176;
    static constexpr int32_t kLastKeyAction = 180;

    struct SAction {
        CGUIButton* button = nullptr;
        CGUIControl* label = nullptr;
        CGUIControl* icon = nullptr;
        int32_t slotType = kNone;  // ETerritorySlotType
        int32_t slotState = 0;     // ETerritorySlotBuildableState
    };

    explicit CTerritoryPanel(CGeosphereWnd& owner) : window(&owner) {}

    // After the window file is read: the controls, sliding to the right
    // edge without a handle, minimized at once.
    void Bind();
    void Update();
    // "ButtonCloseTerritory"; also when another panel opens. Clears a
    // selection of this territory.
    void Close();
    void OnActionButton(int index);
    void OnActionKey(int32_t action, bool pressed);

    CGUIToolControl* GetTool() const { return tool; }
    int32_t GetTerritory() const { return territory; }
    const SAction& GetAction(int index) const { return actions[index]; }

private:
    void Fill(CStratGame& game, CTerritory& shown);
    // Fills the candidates of the action records in order; false when a
    // station record is missing (the fill ends there).
    bool FillActions(CStratGame& game, CTerritory& shown, int& used);
    void FillGeoSonde(CStratGame& game, const CTerritory& shown, SAction& record);
    void FillSlotAction(const CTerritorySlot& slot, SAction& record, bool allowed);
    void Plan(CStratGame& game, int32_t slotType);
    void ShowPicture(const CTerritory& shown);

    CGeosphereWnd* window;
    CGUIToolControl* tool = nullptr;
    SAction actions[kActions];
    CGUIControl* labelName = nullptr;
    CGUIControl* labelType = nullptr;
    CGUIControl* picture = nullptr;
    int32_t territory = kNone;
};

// The picture of the territory's terrain under the flood level (0 to 1):
// the terrain type's low, middle or high flood picture; null without a
// template or terrain type.
const char* GetTerrainPicture(const CTerritory& territory, float floodLevel);
// The picture of the slot's station (the slot record's entry for the
// station standing there) or, without a station, of the slot record;
// null without a record.
const char* GetStationPicture(const CTerritorySlot& slot);
// Which box CheckVehicleCrew shows for `vehicle`: null when the vehicle is
// out on the globe or crew members are free for it, else the caption key
// (the text key in `textKey`).
const char* CrewRefusal(const CVehicle& vehicle, const char*& textKey);
// The crew check before a vehicle gets work; a refusal shows its box on `window`.
bool CheckVehicleCrew(const CVehicle& vehicle, CGeosphereWnd& window);
