#pragma once
// Hand-written MODEL fixtures and the managers models need, without GL: a
// model with a material list, a table with a gap, a skinned mesh whose SKIN
// link names two bones over eight weighted vertices, a helper "S_Hand"
// linked to the animated bone "Forearm" and a basic helper "Gun". Tests
// write their variants from the same pieces.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/tests/models/SkinFixture.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace modeltest {

// A plain triangle mesh block (after "MESH"), `x` apart from the origin.
inline std::string PlainMesh(const char* name, int x)
{
    const std::string n = "\"" + std::string(name) + "\"";
    const std::string a = std::to_string(x), b = std::to_string(x + 1);
    return n + "\n  FIXED_VERTEX_ATTRIBS 1 3\n  VERTS 3 " + a + " 0 0  " + b + " 0 0  " + a +
           " 1 0\n  PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0\nEND_OF_MESH " + n +
           "\n";
}

inline std::string MaterialList()
{
    return "MATERIAL_LIST\n"
           "  MATERIAL 0 \"hull\" TWO_SIDED END_OF_MATERIAL\n"
           "  MATERIAL 1 \"track\" ALPHATEST 1 END_OF_MATERIAL\n"
           "END_OF_MATERIAL_LIST\n";
}

// Mesh 0 uses "track", mesh 1 nothing (the gap), mesh 2 "hull".
inline std::string GapTable() { return "MATERIAL_TABLE\n  MESH 2 USES 0\n  MESH 0 USES 1\nEND_OF_MATERIAL_TABLE\n"; }

inline std::string HandHelper()
{
    return "HELPER \"S_Hand\"\n"
           "  TYPE 1\n"
           "  LINKINFO LINK_TYPE NORMAL\n"
           "    PARENT \"Forearm\" PIVOT 1 0 0 10  0 1 0 20  0 0 1 30  0 0 0 1 END_OF_PARENT\n"
           "  END_OF_LINKINFO\n"
           "  PIVOT 1 0 0 12  0 1 0 20  0 0 1 30  0 0 0 1\n"
           "END_OF_HELPER \"S_Hand\"\n";
}

inline std::string GunHelper()
{
    return "BASIC_HELPER \"Gun\" TYPE 0 PIVOT 1 0 0 2  0 1 0 3  0 0 1 4  0 0 0 1 END_OF_HELPER \"Gun\"\n";
}

// The body after "MODEL": name, header items, list, table, helpers, then
// the skinned mesh (when `skinned`) and plain meshes.
inline std::string TankBody(bool skinned)
{
    std::string text = "\"tank\"\nEXPORT_VERSION 5\nTIMESTAMP \"monday\"\nSOURCE_FILE \"tank.src\"\n" + MaterialList() +
                       GapTable() + HandHelper() + GunHelper();
    text += skinned ? "ANIMATED_MESH " + skintest::SkinMeshText() : "MESH " + PlainMesh("hull", 0);
    text += "MESH " + PlainMesh("gap", 5) + "MESH " + PlainMesh("turret", 10) + "END_OF_MODEL\n";
    return text;
}

inline std::string TankFile(bool skinned) { return "MODEL " + TankBody(skinned); }

// The managers of a window, made without GL, and files of the working
// folder read through a file system of their own.
class World {
public:
    World()
    {
        textures.Init(nullptr, 4);
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&fileSystem);
    }
    ~World()
    {
        models.reset();
        for (const std::string& file : files) std::remove(file.c_str());
        tvk::SetGlobalFileSystem(previous);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Writes `text` to `file` (removed again when the world goes).
    void Write(const std::string& file, const std::string& text)
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) return;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        files.push_back(file);
    }
    void Forget(const std::string& file) { files.push_back(file); }

    jrx::CTextureManager textures{false, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CDummyMaterialManager lists{nullptr};
    jrx::MeshManager meshes;
    jrx::SkeletonManager skeletons;
    std::unique_ptr<jrx::ModelManager> models =
        std::make_unique<jrx::ModelManager>(&materials, &lists, &meshes, 100.0f);

private:
    tvk::CVirtualFileSystem fileSystem;
    tvk::CVirtualFileSystem* previous = nullptr;
    std::vector<std::string> files;
};

}  // namespace modeltest
