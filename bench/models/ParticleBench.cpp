// 10,000 particles with a force, gravity, damping, colour and size keys and
// two collision planes: frames of 16 ms through Advance, against a minimal
// explicit Euler loop (gravity and one floor) over the same records; and
// building and uploading the 10,000 sprites of a frame (corners and
// colours, drawing switched off) against memcpy of the same bytes. The
// sprite benchmark needs a display (tools/with-display runs it under Xvfb,
// where OpenGL is the software renderer).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "platform/window/HiddenGLContext.h"

namespace {

constexpr int kParticles = 10000;
constexpr int kFrameMs = 16;

const char* const kDefinition =
    "PARTICLE \"\"\n"
    "NUM_OF_PARTICLES 10000 END_TIME_MS 4000 LIFE_TIME 3000 LIFE_SIGMA 300 DAMPING 0.1 GRAVITY TRUE\n"
    "START_POSITION 1 -100 -100 0 100 100 50\n"
    "START_VELOCITY 4 0 0 200 50 300\n"
    "FORCE START_TIME 0 END_TIME 1 START_VECTOR 0 0 0 END_VECTOR 50 20 0 END_OF_FORCE\n"
    "COLOR START_TIME 0 END_TIME 1 MIN_START_COLORA 1 1 0 1 MIN_END_COLORA 1 0 0 0\n"
    "  MAX_START_COLORA 1 0.5 0 1 MAX_END_COLORA 0.5 0 0 0 END_OF_COLOR\n"
    "SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 2 MIN_END_SIZE 8 MAX_START_SIZE 3 MAX_END_SIZE 12 END_OF_SIZE\n"
    "COLPLANE NORMAL 0 0 1 DISTANCE 0 FRICTION 0.2 RESILIENCE 0.5 CUTOFF 0 END_OF_COLPLANE\n"
    "COLPLANE NORMAL -1 0 0 DISTANCE 400 FRICTION 0 RESILIENCE 0.8 CUTOFF 0 END_OF_COLPLANE\n"
    "END_OF_PARTICLE\n";

// The system with its records and the sprite state the benchmarks touch.
class CBenchSystem : public jrx::CParticleSystem {
public:
    CBenchSystem() : CParticleSystem(nullptr) {}
    std::vector<jrx::SParticle>& Records() { return particles.All(); }
    void MarkColorsChanged() { buffersDirty = true; }
    size_t SpriteBytes() const { return (corners.size() + colors.size()) * sizeof(float); }
};

std::unique_ptr<CBenchSystem> MakeSystem()
{
    jrx::SeedParticleRandom(1);
    auto system = std::make_unique<CBenchSystem>();
    const std::string text = kDefinition;
    jrx::CTextLoadStream stream(text.c_str(), text.size());
    if (system->Load(stream) != 0) return nullptr;
    system->Advance(kFrameMs);  // creates every particle
    return system;
}

void BM_ParticleAdvance(benchmark::State& state)
{
    const auto system = MakeSystem();
    if (!system) return state.SkipWithError("definition did not load");
    for (auto _ : state) system->Advance(kFrameMs);
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_ParticleAdvance)->Unit(benchmark::kMicrosecond);

// Gravity, one floor and nothing else, over the same records.
void BM_MinimalEulerLoop(benchmark::State& state)
{
    const auto system = MakeSystem();
    if (!system) return state.SkipWithError("definition did not load");
    std::vector<jrx::SParticle>& records = system->Records();
    const float dt = kFrameMs * 0.001f;
    for (auto _ : state) {
        for (jrx::SParticle& p : records) {
            const jrx::SVec3 position = p.Position() + p.velocity * dt;
            p.velocity.z -= 981.0f * p.invMass * dt;
            if (position.z < 0.0f) {
                p.velocity.z = -p.velocity.z;
                continue;
            }
            p.SetPosition(position);
        }
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_MinimalEulerLoop)->Unit(benchmark::kMicrosecond);

// A hidden window whose vertex-array manager holds the sprite blocks in
// buffer objects.
class CSpriteContext {
public:
    CSpriteContext()
    {
        if (!gl.IsValid()) return;
        extensions.Init(gl.GetWindow());
        arrays.SetMode(extensions, false);
        arrays.SetDrawEnabled(false);
        jrx::SParticleServices services;
        services.vertexArrays = &arrays;
        jrx::SetParticleServices(services);
        system = MakeSystem();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(30, 1, 0, 0);
        glTranslatef(0, -300, -500);
    }
    ~CSpriteContext()
    {
        system.reset();
        jrx::SetParticleServices({});
    }
    CSpriteContext(const CSpriteContext&) = delete;
    CSpriteContext& operator=(const CSpriteContext&) = delete;

    plat::HiddenGLContext gl{64, 64};
    jrx::CGLExtensions extensions;
    jrx::CVertexArrayManager arrays;
    std::unique_ptr<CBenchSystem> system;
};

// Draw with the draw calls switched off: corners built on the processor and
// uploaded, colours uploaded (marked changed as after a frame's Advance).
void BM_SpriteBuildAndUpload(benchmark::State& state)
{
    CSpriteContext context;
    if (!context.system) return state.SkipWithError("no OpenGL context or definition");
    for (auto _ : state) {
        context.system->MarkColorsChanged();
        context.system->Draw(0, 0, 0, 0);
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(context.system->SpriteBytes()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_SpriteBuildAndUpload)->Unit(benchmark::kMicrosecond);

void BM_SpriteBytesMemcpy(benchmark::State& state)
{
    const size_t bytes = size_t(kParticles) * (12 + 16) * sizeof(float);
    std::vector<char> source(bytes, 1), target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles);
}
BENCHMARK(BM_SpriteBytesMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
