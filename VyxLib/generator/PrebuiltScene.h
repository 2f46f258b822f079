#pragma once
// The scene of a prebuilt battle map: read from the files its scene
// configuration names into the battle's scene, below its root.
#include <string>

namespace jrx {
class UScene;
}

// Reads the map into `scene` (which already exists and may hold other
// nodes): the binary scene file when it names an existing file and
// `useBinary` is set, else, or when that read fails, the scene file. The
// scene file's shader-light parameters are taken from `lightFile` when
// that file exists. A failed read leaves no node of its own below the root
// and names the file in the log. 0 when a file was read, -1 otherwise.
int LoadPrebuiltScene(jrx::UScene& scene, const std::string& binaryFile, const std::string& sceneFile,
                      const std::string& lightFile, bool useBinary);
