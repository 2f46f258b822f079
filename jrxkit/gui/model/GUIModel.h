#pragma once
// CGUIModel: the model holder of a drawable: up to three models laid out
// along an axis (model 0 the head, model 1 a component repeated
// componentSize times, model 2 the end piece), their file names, a tint and
// the orientation. The holder keeps one reference on each model it holds
// and releases them through the model manager when it goes (a model that no
// manager lists is deleted with its last reference). Models named by file
// are loaded through the model manager of the owner's desktop (the main
// window's when the owner has none), with the texture manager's mipmaps and
// filters switched off for the load. Main thread only.
#include <cstdint>

#include "jrxkit/core/render/textures/TextureManager.h"
#include "tvk/strings/String.h"

class CGUIDrawable;
class CMemoryStats;
class DesktopWnd;

namespace jrx {
class CBasicModel;
class CLoadStream;
class CSaveStream;
class CTextureManager;
class ModelManager;
}  // namespace jrx

// While it lives, textures load without mipmaps and with nearest filtering
// (the GUI models' pixel look); the texture manager's defaults are restored
// when it goes. A null manager makes it do nothing.
class CTextureSettingsPause {
public:
    explicit CTextureSettingsPause(jrx::CTextureManager* textures);
    ~CTextureSettingsPause();
    CTextureSettingsPause(const CTextureSettingsPause&) = delete;
    CTextureSettingsPause& operator=(const CTextureSettingsPause&) = delete;

private:
    jrx::CTextureManager* textures;
    jrx::STexParams saved;
    bool savedMipmaps = true;
};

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
    // Loads the model of file `name` into slot 0..2 (the old model released
    // first), stores the name and clears the handed-over mark. Returns the
    // model, or null for an empty name, a file that does not load, no
    // model manager or a slot outside 0..2.
    jrx::CBasicModel* SetModelByName(int slot, const char* name);
    // Releases every model loaded by name and loads the named slots again,
    // all under one texture-settings pause; handed-over models stay.
    void Reload();
    // Stores the file name of a slot (nothing is loaded).
    void SetModelName(int slot, const char* name);
    // Whether any slot has a file name.
    bool HasNames() const;
    // Null for a slot outside 0..2 (inline: every hit test asks).
    jrx::CBasicModel* GetModel(int slot) const { return slot >= 0 && slot < kSlotCount ? models[slot] : nullptr; }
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
    // Model 1's extent along x and along y (the middle piece's width and
    // height); 0 without model 1.
    float GetComponentWidth() const;
    float GetComponentHeight() const;

    // One row "GUIModel": the holder plus the lengths of the three names.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // The body of a MODEL block (the keyword "MODEL" already read), up to
    // and with "END_OF_MODEL": names are stored, nothing is loaded.
    // 0 on success; -1 for another keyword or the end of the text (what was
    // read stays). The stream holds the window-file keyword table.
    int Read(jrx::CLoadStream& stream);
    // The lines between "MODEL" and "END_OF_MODEL" (both written by the
    // window): INITIAL_SIZE always, MODEL0-2 for the slots holding a model,
    // the orientation keyword for top-down or left-right.
    void Write(jrx::CSaveStream& stream) const;

    // The model manager and texture manager the holder loads through:
    // those of the owner's desktop, else of the application's main window;
    // null when neither exists.
    jrx::ModelManager* GetModelManager() const;
    jrx::CTextureManager* GetTextureManager() const;

private:
    void Release(int slot);
    // Release, then the load by name without pausing the texture settings.
    jrx::CBasicModel* LoadSlot(int slot);
    DesktopWnd* FindDesktop() const;

    CGUIDrawable* owner;
    int32_t componentSize = 0;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t orientation = moTopDown;
    jrx::CBasicModel* models[kSlotCount] = {};
    tvk::CString names[kSlotCount];
    uint8_t handedOver[kSlotCount] = {};
    bool keepSizeWithoutComponents = false;
};
