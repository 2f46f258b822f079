#pragma once
// CGUIModel: the model holder of a drawable: up to three models laid out
// along an axis (model 0 the head, model 1 a component repeated
// componentSize times, model 2 the end piece), their file names, a tint and
// the orientation. The holder keeps one reference on each model it holds
// and releases them through the model manager when it goes (a model that no
// manager lists is deleted with its last reference). Loading by file
// name and the MODEL block of the window files come with the control
// models; until then a name is only stored. Main thread only.
#include <cstdint>

#include "tvk/strings/String.h"

class CGUIDrawable;

namespace jrx {
class CBasicModel;
}

class CGUIModel {
public:
    enum EOrientation { moNone = 0, moTopDown = 1, moLeftRight = 2 };
    static constexpr int kSlotCount = 3;

    // `owner` is borrowed and outlives the holder. Colour 1, 1, 1, 1;
    // orientation top-down; componentSize 0.
    explicit CGUIModel(CGUIDrawable* owner);
    // Shares the source's models (one more reference each; a private model
    // is duplicated, as it has a single user) and copies the names, flags,
    // colour, orientation and sizes.
    CGUIModel(const CGUIModel& other, CGUIDrawable* newOwner);
    CGUIModel(const CGUIModel&) = delete;
    CGUIModel& operator=(const CGUIModel&) = delete;
    // Releases every model held.
    ~CGUIModel();

    // Hands `model` (with one reference for the holder; null empties the
    // slot) to slot 0..2, marking it handed over as an object. The previous
    // model is released unless `keepOld`. Other slots are ignored.
    void SetModel(int slot, jrx::CBasicModel* model, bool keepOld);
    // Stores the file name of a slot.
    void SetModelName(int slot, const char* name);
    jrx::CBasicModel* GetModel(int slot) const;
    // "" for a slot outside 0..2.
    const tvk::CString& GetModelName(int slot) const;
    bool IsHandedOver(int slot) const;

    int GetComponentSize() const { return componentSize; }
    // Negative values become 0.
    void SetComponentSize(int count) { componentSize = count < 0 ? 0 : count; }
    int GetOrientation() const { return orientation; }
    void SetOrientation(int value) { orientation = value; }
    bool KeepsSizeWithoutComponents() const { return keepSizeWithoutComponents; }
    void SetKeepSizeWithoutComponents(bool on) { keepSizeWithoutComponents = on; }
    const float* GetColor() const { return color; }
    void SetColor(const float rgba[4])
    {
        for (int i = 0; i < 4; ++i) color[i] = rgba[i];
    }

    // The largest box width and depth (x and y extents) over the meshes of
    // `model`; 0, 0 for a null or empty model.
    static void GetModelExtent(const jrx::CBasicModel* model, float& width, float& height);
    // Model 1's extent along x and along y.
    float GetComponentWidth() const;
    float GetComponentHeight() const;

private:
    void Release(int slot);

    CGUIDrawable* owner;
    int32_t componentSize = 0;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t orientation = moTopDown;
    jrx::CBasicModel* models[kSlotCount] = {};
    tvk::CString names[kSlotCount];
    uint8_t handedOver[kSlotCount] = {};
    bool keepSizeWithoutComponents = false;
};
