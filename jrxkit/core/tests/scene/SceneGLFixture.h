#pragma once
// What the scene tests that draw share: a hidden GL context with the
// extensions the scene draws with and its vertex arrays, installed as the
// mesh services while it is open; the game's set-visible callback; one frame
// of pass 0 in the game's order; pixels read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/HiddenGLContext.h"

namespace scenetest {

using Rgb = std::array<int, 3>;

// Sets or clears the pass bit in the node's visible-pass mask.
inline void SetVisible(jrx::SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

class SceneGL {
public:
    explicit SceneGL(int size) : size(size), gl(size, size) {}

    // Checks the context and the extensions, installs the vertex arrays
    // (with `programs`, which may be null) and sets the viewport.
    void Open(jrx::CProgramManager* programs)
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_multitexture", "GL_ARB_shader_objects", "GL_ARB_vertex_buffer_object"})
            ASSERT_TRUE(extensions.IsSupported(name)) << name;
        arrays.SetMode(extensions, false);
        jrx::SetMeshServices(&arrays, programs);
        glViewport(0, 0, size, size);
    }
    void Close(jrx::CProgramManager* programs)
    {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        jrx::SetMeshServices(nullptr, programs);
    }

    // One frame of pass 0, cleared to `clear`: update, camera, culling,
    // queues, every layer, the pass list and the statistics, then the end
    // of the frame.
    static void Frame(jrx::UScene& scene, const Rgb& clear)
    {
        scene.Update(16, 0);
        float viewport[4];
        jrx::UScene::SaveViewState(viewport);
        jrx::SClearDesc clearing;
        clearing.flags = jrx::SClearDesc::kColour | jrx::SClearDesc::kDepth;
        for (size_t c = 0; c < 3; ++c) clearing.colour[c] = float(clear[c]) / 255.0f;
        clearing.colour[3] = 1.0f;
        scene.ApplyCurrentCamera();
        scene.UpdateCamera(scene.GetCurrentCameraIndex(), 1);
        scene.Cull(0, jrx::UScene::SceneVisibilityTest, SetVisible);
        scene.BuildRenderQueue(1);
        scene.RenderLayers(nullptr, 0, &clearing, 0, 255);
        scene.DrawPassList(0);
        scene.UpdateStatistics();
        scene.EndFrame();
        jrx::UScene::RestoreViewState(viewport);
        glFinish();
    }

    static Rgb Pixel(int x, int y)
    {
        uint8_t rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }
    // Within 8 of `colour` in every channel.
    static bool Near(const Rgb& p, const Rgb& colour)
    {
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(p[c] - colour[c]) > 8) return false;
        return true;
    }

    const int size;
    plat::HiddenGLContext gl;
    jrx::CGLExtensions extensions;
    jrx::CVertexArrayManager arrays;
};

}  // namespace scenetest
