#pragma once
// Stand-in for the models subsystem's model interface (jrx::CBasicModel)
// until models exist: the kind word that the scene reads to choose a node
// class, and the named helpers that nodes attach to. The models subsystem
// replaces this file.
#include <cstdint>

namespace jrx {

struct SMat4_4;

class CBasicModel {
public:
    // Kind words: 256 dummy model, 257 model, 82 particle system, 146
    // particle group; bits 0x12 mark an effect, 0x100 a model.
    enum EKind : uint32_t { kDummyModel = 256, kModel = 257, kParticleSystem = 82, kParticleGroup = 146 };

    explicit CBasicModel(uint32_t kind) : kind(kind) {}
    virtual ~CBasicModel() = default;

    uint32_t GetKind() const { return kind; }
    // Helpers: names may be null (read as ""); matrices place attached nodes
    // relative to the model.
    virtual int GetHelperCount() const { return 0; }
    virtual const char* GetHelperName(int) const { return nullptr; }
    virtual const SMat4_4* GetHelperMatrix(int) const { return nullptr; }

private:
    uint32_t kind;
};

}  // namespace jrx
