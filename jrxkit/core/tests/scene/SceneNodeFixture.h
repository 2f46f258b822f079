#pragma once
// The managers scene nodes take resources from, made without GL and
// installed as the scene services while the fixture lives, with the
// constants-space, mix-colour effects and the damage-mark parameter
// registered. Model files are written to the working folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/tests/models/ModelFixture.h"

namespace scenetest {

class NodeWorld : public ::testing::Test {
protected:
    NodeWorld()
    {
        localMatrix = world.programs.RegisterEffect("localMatrix", false, {});
        inverseMatrix = world.programs.RegisterEffect("inverseMatrix", false, {});
        mixColor = world.programs.RegisterEffect("mixColor", false, {});
        jrx::SParameterDecl mark;
        mark.name = "udmgCoef";
        mark.semantic = 8;
        mark.type = 1;
        mark.count = 2;
        markChannel = world.programs.RegisterParameter(mark);
        jrx::unitMarkChannel = -1;
        jrx::SSceneServices services;
        services.materials = &world.materials;
        services.dummyMaterials = &world.lists;
        services.meshes = &world.meshes;
        services.models = world.models.get();
        services.programs = &world.programs;
        jrx::SetSceneServices(services);
        jrx::SetMeshServices(nullptr, &world.programs);
    }
    ~NodeWorld() override
    {
        jrx::SetMeshServices(nullptr, nullptr);
        jrx::SetSceneServices({});
        jrx::unitMarkChannel = -1;
    }

    // A shared model read from `text` written to `file`; the caller releases
    // it through the manager.
    jrx::CBasicModel* Model(const std::string& file, const std::string& text, bool share = true)
    {
        world.Write(file, text);
        return world.models->LoadModel(file.c_str(), share);
    }
    // A registered material of the full manager, told apart by `red`.
    int Material(float red, int blendMode = 0)
    {
        jrx::CMaterialDesc desc(&world.textures, &world.programs);
        desc.colour = {red, 1.0f, 1.0f, 1.0f};
        desc.blendMode = blendMode;
        return world.materials.AddMaterial(desc);
    }

    modeltest::World world;
    int localMatrix = -1;
    int inverseMatrix = -1;
    int mixColor = -1;
    int markChannel = -1;
};

}  // namespace scenetest
