#pragma once
// The demo scene, "Scenes/Demo/Demo.scn", assembled from the generated
// models and the hand-written effect and camera flight and saved by the
// engine's scene writer, with its material list beside it; the hand-written
// light parameters "Demo.shl" there are named in it. The window program
// shows it until the game exists.
namespace contentgen {

class CContentManagers;

inline constexpr char kDemoScene[] = "Scenes/Demo/Demo.scn";
// Names of nodes that the window program drives in code (the scene file
// keeps no skeleton binding and no motion).
inline constexpr char kStalkNode[] = "Stalk";
inline constexpr char kTurntableNode[] = "Turntable";

// Saves the scene through the global file system, which must hold the
// models, the skeleton, the effect and the flight by their names. 0, or -1
// when a file is missing or the scene cannot be written (the message names
// it).
int WriteDemoScene(CContentManagers& managers);

}  // namespace contentgen
