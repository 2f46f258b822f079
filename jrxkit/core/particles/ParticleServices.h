#pragma once
// The managers particle systems work with: textures, texture animations and
// materials for the sprite materials, vertex arrays for the sprite blocks,
// and the particle manager that copies effects. By default those of the
// application's main window; tests and tools without a window install their
// own.
namespace jrx {

class CMaterialManager;
class CTextureManager;
class CVertexArrayManager;
class ParticleManager;
class TexAnimManager;

struct SParticleServices {
    CTextureManager* textures = nullptr;
    TexAnimManager* texAnims = nullptr;
    CMaterialManager* materials = nullptr;
    CVertexArrayManager* vertexArrays = nullptr;
    ParticleManager* particles = nullptr;
};

// Each installed manager, or else the main window's; null when neither
// exists (a system then makes no sprite blocks and no sprite materials).
SParticleServices GetParticleServices();
// Installs managers (borrowed; they outlive every system made while they
// are installed); an empty record goes back to the main window's.
void SetParticleServices(const SParticleServices& services);

}  // namespace jrx
