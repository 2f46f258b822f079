#pragma once
// A reusable map component of a components configuration: its size, its
// model variants, its sub-slots, properties, sounds and effects. The models
// and particle systems of its variants belong to the main window's model and
// particle managers; a component holds one reference to each and gives them
// back when it is destroyed.
#include <cstdint>
#include <string>
#include <vector>

namespace jrx {
class CBasicModel;
class CBasicParticle;
}  // namespace jrx

// A slot of a component that placed components fill.
struct SubcomponentDesc {
    std::string name;  // becomes the slot name of map objects placed in it
    int32_t posx = 0, posy = 0, posz = 0;
    int32_t xsize = 0, ysize = 0, zsize = 0;
    int32_t startlevel = 0;  // added to the levels of what is placed in it
    int32_t levels = 0;
};

struct ModelVariant {
    jrx::CBasicModel* model = nullptr;        // null for particle variants or when not loaded
    jrx::CBasicParticle* particle = nullptr;  // set for a loaded particle variant
    std::string modelFile;
    float rotation = 0.0f;  // degrees about the vertical axis
    int32_t mirror = 0;
    bool isParticle = false;
    jrx::CBasicModel* dummyModel = nullptr;
    std::string dummyFile;
    jrx::CBasicModel* minimapModel = nullptr;
    std::string minimapFile;
    jrx::CBasicModel* lightMapModel = nullptr;  // never loaded by the reader
    std::string lightMapFile;
    std::string collisionFile;
    std::string lightFile;
    std::string dayLightFile;
    std::string nightLightFile;
};

struct ComponentProperty {
    enum EType : int32_t { kInt = 1, kFloat = 2, kString = 3, kFile = 4 };

    std::string name;
    int32_t type = kInt;
    int32_t count = 0;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
};

struct ComponentSound {
    std::string file;
    float pos[3] = {0.0f, 0.0f, 0.0f};
    float volume = 1.0f;
};

struct ComponentEffect {
    std::string file;
    float pos[3] = {0.0f, 0.0f, 0.0f};
};

struct Component {
    Component() = default;
    // Gives every model and particle system of the variants back to the main
    // window's managers (nothing when the window is gone).
    ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    std::string name;
    int32_t xsize = 0, ysize = 0, zsize = 0;
    int32_t levels = 1;
    std::vector<SubcomponentDesc> subSlots;
    std::vector<ModelVariant> variants;
    std::vector<ComponentProperty> properties;
    bool fromInclude = false;
    std::vector<ComponentSound> sounds;
    std::vector<ComponentEffect> effects;
};
