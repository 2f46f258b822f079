#pragma once
// The game options: the player-adjustable settings (video, sound volumes,
// tooltips and tutorial, the event switches and conveniences of both game
// layers) held in variables bound to paths of the configuration tree.
//
// Binding an option writes its default into its variable and into the tree
// at its path with its storage mode, over whatever the tree held there;
// LoadFromConfig copies tree values into the variables, SaveToConfig copies
// changed variables back. The personal options file is the tree written
// with the personal storage bits (kPersonalOptionsSaveMask), so options in
// a *Pers mode reach it and ommSystem ones do not.
//
// The sets form a tree: CGameOptions on the tree's root owns CSystemOptions
// ("system") and CGameGroupOptions ("game"), which owns CStratOptions and
// CTactOptions (LayerOptions.h). Each sub-set is owned by its parent's
// sub-set list; the pointers below only reach it. Main thread only.
#include <cstdint>

#include "VyxLib/options/GameOptionSet.h"
#include "VyxLib/options/LayerOptions.h"
#include "tvk/strings/String.h"

// The video values, apart from their option records so that a snapshot can
// copy them.
struct SVideoOptionValues {
    int32_t resolutionY = 0;
    int32_t resolutionX = 0;
    int32_t refreshRate = 0;
    bool trueColor = false;
    int32_t aspectRatioX = 0;
    int32_t aspectRatioY = 0;
    bool fullscreen = false;
    float gamma = 0.0f;
    int32_t scaleTexs = 0;
    bool useShaders = false;
    tvk::CString shaders;
    tvk::CString dynLighting;
    bool imagePostProcessing = false;
    float smartGamma = 0.0f;
    int32_t antialiasing = 0;
    float anisotropicFilter = 0.0f;
    bool swSound = false;
    bool backgroundAnimation = false;
};

// Node "system", mode ommSystemPers: the 18 video options, whose option
// names are those of the tree ("resolution_x", "true_color" ...).
class CSystemOptions : public CGameOptionSet, public SVideoOptionValues {
public:
    // Binds unless `skipBind` (every set's constructor works so).
    CSystemOptions(COptions* owner, ConfigFile* node, bool skipBind);
    // A value snapshot for the options window: the values, the node and the
    // owner, but no option records, so that its destruction and its
    // Release leave the shared records alone.
    CSystemOptions(const CSystemOptions& other);
    CSystemOptions& operator=(const CSystemOptions&) = delete;
    void Bind(ConfigFile* node) override;
};

// Node "game": "misc/tooltips", "misc/tutorial" and "misc/videoSubtitles"
// (ommGamePers), and the two layer sets.
class CGameGroupOptions : public CGameOptionSet {
public:
    CGameGroupOptions(COptions* owner, ConfigFile* node, bool skipBind);
    void Bind(ConfigFile* node) override;

    bool tooltips = false;
    bool tutorial = false;
    bool videoSubtitles = false;
    CStratOptions* strat = nullptr;  // owned by the sub-set list
    CTactOptions* tact = nullptr;    // owned by the sub-set list
};

// The root, bound to the tree's root node: the two sets above and the sound
// options "sound/..." (ommSystemPers). It becomes the current game options
// (GetGameOptions) when constructed, skipBind or not, and stops being so
// when destroyed.
class CGameOptions : public CGameOptionSet {
public:
    CGameOptions(COptions* owner, ConfigFile* node, bool skipBind = false);
    ~CGameOptions() override;
    CGameOptions(const CGameOptions&) = delete;
    CGameOptions& operator=(const CGameOptions&) = delete;
    void Bind(ConfigFile* node) override;
    // Registers this set as the current game options; answers 0.
    int MakeCurrent() override;

    CSystemOptions* system = nullptr;   // owned by the sub-set list
    CGameGroupOptions* game = nullptr;  // owned by the sub-set list
    bool swSound = false;
    float masterVolume = 0.0f;
    float musicVolume = 0.0f;
    float speeachVolume = 0.0f;
    float fxVolume = 0.0f;
    float ifaceVolume = 0.0f;
};

// The current game options; null while none exists.
CGameOptions* GetGameOptions();
