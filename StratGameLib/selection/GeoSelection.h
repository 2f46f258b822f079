#pragma once
// CGeoSelection: what the player has selected on the globe and what the
// mouse hovers over (a vehicle, a mission mark, a territory or the home
// base), the picking of the object under a globe point, and the cycling of
// the camera through the vehicles away from the base. The globe marks read
// it when they draw their highlight. Nothing of it is saved.
class CGeoPoint;

class CGeoSelection {
public:
    // What a selection record designates.
    enum EKind : int { kNothing = 0, kVehicle = 1, kMission = 2, kTerritory = 3, kHomeBase = 4, kNoPoint = 5 };
    // The nearest mark or vehicle counts within this many degrees.
    static constexpr float kPickDistance = 2.0f;
    // No vehicle cycled yet.
    static constexpr int kNoVehicle = 3;

    struct SSelection {
        int missionIndex = -1;
        int territoryOffs = -1;
        int vehicleIndex = -1;
        int kind = kNothing;

        // The same object: the same kind and, for it, the same index.
        bool SameObject(const SSelection& other) const;
    };

    // The kind of object under `point` (kNoPoint for null) with its mission,
    // vehicle and territory; a mission mark wins unless a vehicle is
    // strictly nearer. With `noteForTutorial` the click is noted in the
    // tutorial state.
    int Pick(const CGeoPoint* point, int& missionIndex, int& vehicleIndex, int& territory, bool noteForTutorial);
    // Redraws the globe mark of the object `record` designates as `kind`.
    static void RefreshObject(int kind, const SSelection& record);
    // The design calls this Clear.
    void Deselect();
    // Selects the record's object; selecting the selected object again deselects it.
    // The design calls this SetSelection.
    void Select(const SSelection& record);
    void Hover(const CGeoPoint* point);
    // Picks with tutorial notes; without a point the camera cycles the vehicles.
    void Click(const CGeoPoint* point);
    // Turns the camera to the next vehicle that is not parked.
    void CycleVehicle();

    const SSelection& GetSelected() const { return selected; }
    const SSelection& GetHovered() const { return hovered; }
    int GetCycledVehicle() const { return cycledVehicle; }
    // Whether the object of `kind` with `index` (ignored for the home base)
    // is selected or hovered.
    bool IsSelected(int kind, int index) const { return Designates(selected, kind, index); }
    bool IsHovered(int kind, int index) const { return Designates(hovered, kind, index); }

private:
    static bool Designates(const SSelection& record, int kind, int index);
    static void NoteForTutorial(int kind, const SSelection& picked);

    SSelection selected;
    SSelection hovered;
    int cycledVehicle = kNoVehicle;
};
