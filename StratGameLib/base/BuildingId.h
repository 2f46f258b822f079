#pragma once
// SBasePlatBuildingId names one building of the base: the platform's row
// and column in the 5 x 5 array and the building's offset in that
// platform's list. Building records are never removed while a game runs,
// so an id handed out stays valid; -1 in all three means none.
struct SBasePlatBuildingId {
    int platX = -1;
    int platY = -1;
    int buildingOffs = -1;

    bool IsNone() const { return platX == -1 && platY == -1 && buildingOffs == -1; }
    friend bool operator==(const SBasePlatBuildingId&, const SBasePlatBuildingId&) = default;
};
