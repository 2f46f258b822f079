#pragma once
// A complete scene for the SCENE file tests: render modes, a model node
// with full materials, a collision node whose table names the model node
// and itself, a light node, an animated node, two particle nodes of an
// effect that finishes after 300 ms (the second kept by FLAGS 0x4), an
// optimized mesh, a sky box, three cameras (one with a body attached to
// the model node, one first-person, one from a camera file), light
// parameters beside the scene and a lighting profile. The managers are the
// model tests' world, installed as scene and particle services.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "jrxkit/core/tests/FileBytes.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/scene/FpfCamera.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneLightNode.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace scenetest {

constexpr const char* kSceneFolder = "scenefile_maps";
// Without CYCLE the run ends at END_TIME_MS.
constexpr const char* kShortEffect =
    "PARTICLE \"\"\nNUM_OF_PARTICLES 1 END_TIME_MS 300 CYCLE FALSE LIFE_TIME 5000\nEND_OF_PARTICLE\n";
constexpr const char* kLightData =
    "LIGHTDATA_BEGIN\n  DIR0 0 0 1 0\n  COLOR0 0.5 0.25 0.125 1\n  INTENSITY_AMB 0.75\nLIGHTDATA_END\n";

class SceneFileWorld : public NodeWorld {
protected:
    SceneFileWorld()
    {
        fileSystem.MakeDirectory(kSceneFolder, 1);
        jrx::SetParticleServices({&world.textures, &world.animations, &world.materials, nullptr, &particles});
        world.Write("scenefile_fx.particle", kShortEffect);
        world.Write("scenefile_sky.model", modeltest::TankFile(false));
    }
    ~SceneFileWorld() override
    {
        if (tank) world.models->ReleaseModel(tank, true);
        jrx::SetParticleServices({});
        std::error_code ignored;
        std::filesystem::remove_all(kSceneFolder, ignored);
    }

    static std::string Path(const std::string& name) { return std::string(kSceneFolder) + "/" + name; }

    static std::string Text(const std::string& file) { return testfiles::ReadWholeFileText(file); }

    void WriteFile(const std::string& file, const std::string& text)
    {
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }

    // The whole fixture scene, named after `sceneName` in the folder.
    void Build(jrx::UScene& scene, const std::string& sceneName)
    {
        using namespace jrx;
        scene.SetModelManager(world.models.get());
        scene.SetName(Path(sceneName).c_str());
        scene.SetRenderModeCount(2);
        const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 0.5f};
        scene.SetRenderMode(0, 1, red);
        scene.SetRenderMode(1, 8, green);

        if (!tank) tank = Model("scenefile_tank.model", modeltest::TankFile(false));
        auto* model = new SceneModelNode;
        model->SetName("tank", false);
        model->SetModel(tank, true, false);
        SMat4_4 moved;
        moved.SetIdentity();
        moved.SetTranslation({100.0f, 0.0f, 0.0f});
        scene.AddNode(model, &moved);

        auto* walls = new SceneNode;
        walls->SetName("walls", false);
        auto* tree = new BSPTree;
        EXPECT_EQ(
            bsptest::ReadTree(*tree, bsptest::CBoxTreeText({{{0, 0, 0}, {1, 1, 1}}, {{3, 0, 0}, {4, 1, 1}}}).Text()),
            0);
        auto* table = static_cast<STreeConvEntry*>(std::malloc(2 * sizeof(STreeConvEntry)));
        table[0] = {model, 5};
        table[1] = {walls, 2};
        scene.AddNode(walls, nullptr);
        walls->SetCollisionTree(tree, table, true);

        auto* lamp = new SceneLightNode;
        lamp->SetName("lamp", false);
        auto* light = new Light;
        light->type = Light::kOmni;
        light->color[0] = 0.25f;
        light->endRadius = 300.0f;
        lamp->SetLight(light);
        scene.AddNode(lamp, nullptr);

        auto* spinner = new SceneAnimatedNode;
        spinner->SetName("spinner", false);
        spinner->SetRotation({0, 0, 1}, 0.1f);
        scene.AddNode(spinner, nullptr);

        for (const bool kept : {false, true}) {
            auto* fx = new SceneParticleNode;
            fx->SetName(kept ? "fx_kept" : "fx", false);
            scene.AddNode(fx, nullptr);
            EXPECT_EQ(fx->SetModelFile("scenefile_fx.particle", true, false), 0);
            if (kept) fx->SetFlags(SceneParticleNode::kKeepFinished, true, false);
        }

        optimizedMaterial = Material(0.5f);
        scene.AddOptimizedMesh(new MeshBase(*tank->GetMeshAt(2)), optimizedMaterial);
        scene.BuildOrderedGroupList();
        EXPECT_EQ(scene.LoadSkyBox("scenefile_sky.model"), 0);

        auto* body = new SceneCamera;
        body->LookAt({0, -500, 200}, {0, 0, 0}, {0, 0, 1});
        scene.AddCamera(body, model);
        auto* walker = new FpfCamera;
        walker->LookAt({10, 20, 30}, {0, 0, 30}, {0, 0, 1});
        scene.AddCamera(walker, nullptr);
        {
            SceneCamera flight;
            flight.LookAt({1, 2, 3}, {0, 0, 0}, {0, 0, 1});
            std::unique_ptr<CSaveStream> out(
                CSaveStream::CreateSaveStream(nullptr, Path("flight.cam").c_str(), false, false));
            flight.Save(*out);
        }
        auto* flown = new SceneCamera;
        EXPECT_EQ(flown->LoadAnimation(Path("flight.cam").c_str()), 0);
        scene.AddCamera(flown, nullptr);
        scene.SetCurrentCamera(1);

        WriteFile(Path(BaseName(sceneName) + ".shl"), kLightData);
        scene.GetLightingProfiles().push_back({"day", "bright"});
    }

    static std::string BaseName(const std::string& name) { return name.substr(0, name.find('.')); }

    tvk::CVirtualFileSystem fileSystem;
    jrx::ParticleManager particles{world.models.get()};
    jrx::CBasicModel* tank = nullptr;
    int optimizedMaterial = -1;
};

}  // namespace scenetest
