#pragma once
// The eight step directions of the battle grid: 0 N (+y), 1 NE, 2 E (+x),
// 3 SE, 4 S, 5 SW, 6 W, 7 NW. Odd ones are diagonal; the opposite of d is
// (d + 4) mod 8; -1 stands for no step (the cell itself).

constexpr int kDirectionCount = 8;
constexpr int kNoDirection = -1;

enum EDirection : int { kNorth = 0, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest };

// The column step of each direction.
struct SGridStep {
    int dx;
    int dy;
};
constexpr SGridStep kDirectionSteps[kDirectionCount] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                                        {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

constexpr bool IsDirection(int d) { return d >= 0 && d < kDirectionCount; }
constexpr bool IsDiagonal(int d) { return (d & 1) != 0; }
constexpr int OppositeDirection(int d) { return (d + 4) % kDirectionCount; }
// The direction one eighth turn clockwise (+1) or anticlockwise (-1) of d.
constexpr int TurnDirection(int d, int eighths) { return (d + eighths + kDirectionCount) % kDirectionCount; }

// The facing angle of d in degrees (N 180, E 90, S 0, W 270); 0 outside 0..7.
float DirectionAngle(int d);
// The cost of turning from one facing to another: 0 for the same one, else
// 2 per eighth of a turn the short way round (2, 4, 6 or 8).
int TurnCost(int from, int to);
