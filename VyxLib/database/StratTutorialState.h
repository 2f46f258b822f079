#pragma once
// The moments and done flags with which the strategic windows time their
// tutorials; one instance, created with the strategic game.
#include <array>
#include <cstdint>

class CStratTutorialState {
public:
    // Every member starts at 0 or false; the new state becomes the one
    // GetStratTutorialState returns.
    CStratTutorialState();
    // Stops being the registered state when it still is.
    ~CStratTutorialState();
    CStratTutorialState(const CStratTutorialState&) = delete;
    CStratTutorialState& operator=(const CStratTutorialState&) = delete;

    // Clears the registration (the strategic game's teardown).
    void Unregister();
    // The processed flag of the tutorial id's row in the database's table;
    // false without a database or a row.
    // The design calls this IsProcessed.
    static bool IsTutorialProcessed(int tutorialId);

    // The moment at which a unit last rose a level (written by the unit's experience).
    static constexpr int kLastLevelUpMoment = 0;
    // The moment the strategic game last showed a tutorial.
    static constexpr int kLastTutorialMoment = 1;
    // The moment a defence or an aqueduct attack was last added to the missions.
    static constexpr int kNewMissionMoment = 2;
    // The moment the soldiers' craft last left the base.
    static constexpr int kVyxDepartureMoment = 3;
    // The first change of the geosphere window's speed buttons.
    static constexpr int kFirstSpeedChangeMoment = 4;
    // The geosphere window last switched to another strategic window.
    static constexpr int kWindowSwitchMoment = 5;
    // The crystal-offer button last appeared.
    static constexpr int kCrystalOfferMoment = 6;
    // The player last clicked, on the globe: a territory without owner, one
    // of his own (not the main base), one of his own with a station, a
    // mission, a vehicle, the main base.
    static constexpr int kFreeTerritoryClickMoment = 7;
    static constexpr int kOwnTerritoryClickMoment = 8;
    static constexpr int kStationTerritoryClickMoment = 9;
    static constexpr int kMissionClickMoment = 10;
    static constexpr int kVehicleClickMoment = 11;
    static constexpr int kMainBaseClickMoment = 12;
    // A battle other than a tutorial has been played.
    static constexpr int kMissionPlayedDone = 0;
    // A geo-sonde claimed a territory with a major source.
    static constexpr int kMajorSourceClaimedDone = 1;
    // A territory of the player's with a station was clicked.
    static constexpr int kStationTerritoryClickedDone = 2;
    // The mission last clicked could be fought, and was out of the soldier
    // transport's reach.
    static constexpr int kClickedMissionFightable = 3;
    static constexpr int kClickedMissionOutOfReach = 4;

    std::array<int, 15> moments{};  // GUI milliseconds, as the windows use them
    std::array<bool, 5> done{};
    // The globe position of the mission added at kNewMissionMoment.
    float newMissionLongitude = 0.0f;
    float newMissionLattitude = 0.0f;

    // What the player last clicked on the globe (kind 0 for nothing yet).
    static constexpr int kClickedMission = 1;
    static constexpr int kClickedVehicle = 2;
    static constexpr int kClickedHomeTerritory = 3;
    static constexpr int kClickedOwnTerritory = 4;
    static constexpr int kClickedFreeTerritory = 5;
    struct SGlobeClick {
        int kind = 0;
        uint32_t time = 0;  // GUI milliseconds
        // The mark, the vehicle or slot 0 of a free territory (0, 0 without one).
        float longitude = 0.0f;
        float lattitude = 0.0f;
        int dayTime = 0;             // of a mission
        bool story = false;          // a story mission
        bool playerStation = false;  // an own territory with a station at slot 2 to 6
    };
    SGlobeClick lastGlobeClick;
};

// The registered strategic tutorial state, null when none.
CStratTutorialState* GetStratTutorialState();

// True when the game window manager's tutorial window exists and is not
// hidden; false without a window manager.
bool IsTutorialWndShown();
// The total GUI time in milliseconds, to which the window manager adds each
// frame's elapsed time; 0 without a window manager.
uint32_t GetGuiTime();
