// Reads arbitrary bytes as the strategic camera list ("StratCameras.txt",
// which a mod can replace) and builds the globe scene from it, made without
// GL. A damaged list must end in its report and a globe that turns against
// the identity camera, never in a crash, a hang or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "StratGameLib/globe/GeosphereController.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/globe/StratCameras.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

vfstest::CMemoryFileSystem* files = nullptr;
globe_test::CGlobeWorld* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    files = new vfstest::CMemoryFileSystem;
    tvk::SetGlobalFileSystem(files);
    world = new globe_test::CGlobeWorld;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    files->files[CStratCameraList::kFile].assign(data, data + size);
    CStratCameraList cameras;
    const CGeosphereController controller;
    CGeosphereScene scene;
    scene.Build(controller, cameras);
    scene.DestroyScene();
    return 0;
}
