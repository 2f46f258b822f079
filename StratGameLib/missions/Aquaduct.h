#pragma once
// The aqueduct that brings the base its water from a source in the north.
// Hostile sides attack it: each attack is a mission of type
// mtAquaductAttack on one of eight segments, and while one is active the
// aqueduct does not deliver, the water resource drops and the player is
// warned each day of the reserve left. A base upgrade that gains water
// directly ends the storyline for good (Deactivate).
//
// Segments 0 and 1 lie on "Ashvale Lowlands", 2 and 3 on "Brevia", 4 and 5
// on "Frost Reach", 6 and 7 on "North Pole"; an even segment uses slot 12,
// an odd one slot 13. A segment whose territory is missing is never chosen.
//
// The route comes from kFile: a "CAquaduct" record read with objFlags
// kFileGroup, of which only "points" takes part. A file that cannot be read
// leaves no points, so nothing is drawn, and is reported once with its name.
// The save game (objFlags 2) holds the storyline: "delivering",
// "tickNoDelivering", "active", "noAttackYet", "missionCount", "activated",
// "visible"; the route stays the one read at construction.
#include <cstdint>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"
#include "jrxkit/core/streams/MDSArchive.h"

namespace jrx {
class SceneNode;
}
class CTerritory;

// One point of the route, in order from the source to the base.
// "position" belongs to the route file's group, "editor" to the save's.
struct CAquaductPoint {
    CGeoPoint position;
    bool editor = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CAquaduct {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/AquaductLocation.txt";
    static constexpr int kSegments = 8;
    static constexpr int kFileGroup = 4;

    // Reads the route from kFile of the global file system.
    CAquaduct();
    virtual ~CAquaduct();
    CAquaduct(const CAquaduct&) = delete;
    CAquaduct& operator=(const CAquaduct&) = delete;

    bool IsActive() const { return active; }
    bool IsDelivering() const { return delivering; }
    // Delivers while no aqueduct attack is active; remembers the tick the
    // delivery stopped and updates the water resource.
    void UpdateDeliveryState();
    // 3 with a built "Aqua" building or a "CisternAquaUpgrade" in
    // construction, else 7.
    int GetWaterReserveDays() const;
    // While delivering, starts an attack (the first once the robots have
    // made theirs, later ones every six days); otherwise sends the daily
    // reserve warning. Nothing once the storyline has ended.
    void Tick();
    void NewGame();
    // Ends the storyline: no drawing, the attacks disabled, delivering again.
    void Deactivate();
    void Suspend() { RemoveGlobeModel(); }
    void UnSuspend() { UpdateGlobeModel(); }
    // Draws the route and its source on the globe scene, when visible.
    void UpdateGlobeModel();
    // The territory of segment 0 to 7, null for another number or a missing territory.
    static CTerritory* GetSegmentTerritory(int segment);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    bool delivering = true;
    uint32_t tickNoDelivering = 0;
    bool active = true;
    bool noAttackYet = true;
    int missionCount = 0;
    uint32_t activated[kSegments] = {};  // tick of each segment's last attack
    bool visible = true;
    std::vector<CAquaductPoint> points;
    jrx::SceneNode* lineNode = nullptr;
    jrx::SceneNode* sourceNode = nullptr;

private:
    void LoadLocation();
    void RemoveGlobeModel();
    void StartAttack();
    // The segment not owned by the player nor flooded attacked longest ago
    // (ties to the later segment); -1 when none.
    int ChooseOldestSegment() const;
};
