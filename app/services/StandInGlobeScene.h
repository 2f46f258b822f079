#pragma once
// Stand-in for the engine scene of the globe (strategic geography: globe
// scene), as far as the game window manager uses it: a resize flags its
// current camera changed. One scene with one camera, made on first use
// while a strategic game exists. Replaced by the globe scene's own engine
// scene once the globe scene is built.
namespace jrx {
class UScene;
}

// The globe's scene, null while no strategic game exists.
jrx::UScene* StandInGlobeScene();
