#pragma once
// CMissionPanel: the geosphere window's panel of the selected mission: its
// objective type, the faction it concerns, a picture of the place, and a
// description that depends on whether the soldier transport can reach it.
// "ButtonSend" sends the transport; the developers' "bWin" and "bLose"
// settle the mission without a battle (the window file keeps them hidden).
// Main thread only.
#include <cstdint>

class CGeosphereWnd;
class CGUIButton;
class CGUIListBox;
class CGUIToolControl;
class CMissionListItem;
struct SubFaction;

class CMissionPanel {
public:
    explicit CMissionPanel(CGeosphereWnd& owner) : window(&owner) {}

    // After the window file is read: "ControlMission" and its list and buttons.
    void Bind();
    void Update();
    void Open(int32_t index);
    // "ButtonCloseMission"; also when another panel opens. Clears a
    // selection of this mission.
    void Close();
    // Refilled every frame by the window while the mission is out of reach,
    // so the text changes once the fuel allows the trip.
    void FillInfo();
    // Orders the transport to the shown mission; true when it accepted.
    bool OnSend();
    void OnWin();
    void OnLose();

    CGUIToolControl* GetTool() const { return tool; }
    CGUIListBox* GetList() const { return list; }
    bool IsOutOfReach() const { return outOfReach; }
    int32_t GetMission() const { return mission; }

private:
    // The shown mission, null when the index left the list.
    CMissionListItem* Shown() const;
    void Settle(bool won);

    CGeosphereWnd* window;
    CGUIToolControl* tool = nullptr;
    CGUIListBox* list = nullptr;
    CGUIButton* buttonWin = nullptr;
    CGUIButton* buttonLose = nullptr;
    bool outOfReach = false;
    int32_t mission = 0;
};

// The faction a mission concerns, by its objective kind (the mission's
// type): the place purpose's, the attacker's or the defender's, or side
// 7's for a story terraformation; null without a place purpose or with a
// negative faction index there. `finalNotOpened` is set for the final
// terraformation while the story has not opened it.
const SubFaction* GetMissionFaction(const CMissionListItem& mission, bool& finalNotOpened);
