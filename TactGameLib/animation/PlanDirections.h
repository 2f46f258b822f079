#pragma once
// The tactical directions of the planners: an index 0 to 7 (-1 none) for
// 180, 135, 90, 45, 0, 315, 270 and 225 degrees, and the body yaw in
// radians that animations take for it.

// Degrees of `index`; 0 outside 0..7.
float DirectionDegrees(int index);
// -(degrees x 0.0174533) - 3.14159, wrapped once into [-3.14159, 3.14159].
float DirectionYaw(int index);
// The index whose 45-degree sector (its degrees -22.5 up to, not
// including, +22.5) holds `degrees` (any value; not finite gives 0).
int DirectionFromDegrees(float degrees);
// The same from a yaw in radians.
int DirectionFromYaw(float radians);
// degrees(b) - degrees(a) wrapped into [-180, 180]; 0 when either is -1.
float DirectionDifference(int a, int b);
// The facing offset of a move style: 2 +90, 4 +180, 6 -90, else 0.
float MoveStyleOffset(int moveStyle);
