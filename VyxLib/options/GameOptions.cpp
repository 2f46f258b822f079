/*
 * Binds the settings variables to the configuration tree, set by set, and keeps the pointer to the
 * root set in use. Constructing the root runs its Bind, which creates each sub-set on a child
 * node, and each sub-set binds, loads itself and is then handed to its parent. Because binding
 * puts the defaults into the tree, stored personal values have to be read into it after
 * construction and then loaded into the variables.
 */
#include "VyxLib/options/GameOptions.h"

#include "jrxkit/core/config/ConfigFile.h"

namespace {

// Does not own the set; it follows the latest MakeCurrent.
CGameOptions* current = nullptr;

// The structure `name` below `node`, created when missing; none without a node.
ConfigFile* SubNode(ConfigFile* node, const char* name) { return node ? node->GetStruct(name, true) : nullptr; }

// A sub-set binds on its own node, loads from it and joins its parent's list.
template <typename Set>
Set* AddBoundSubSet(COptions& parent, ConfigFile* node, const char* name)
{
    // Passing false makes the constructor bind, so the defaults are in the tree before the load
    // below reads it. A null parent node gives a null child node, which is passed on.
    Set* set = new Set(&parent, SubNode(node, name), false);
    set->LoadFromConfig(nullptr, false);
    // From here the parent's list owns the set; the returned pointer is only a shortcut to it.
    parent.AddSubOptions(name, set, true, true);
    return set;
}

}  // namespace

CGameOptions* GetGameOptions() { return current; }

CSystemOptions::CSystemOptions(COptions* owner, ConfigFile* node, bool skipBind) : CGameOptionSet(owner, node)
{
    if (!skipBind) CSystemOptions::Bind(node);
}

// The base is built anew from owner and node while the values are copied as one struct, so a new
// video value must be declared in SVideoOptionValues to be part of a snapshot.
CSystemOptions::CSystemOptions(const CSystemOptions& other)
    : CGameOptionSet(other.GetOwner(), other.GetNode()), SVideoOptionValues(other)
{}

void CSystemOptions::Bind(ConfigFile* node)
{
    CGameOptionSet::Bind(node);
    // The calls below register addresses of members, so the set must stay in place as long as its
    // records are used.
    const int32_t mode = ommSystemPers;
    AddIntOption(node, mode, "resolution_x", 1280, &resolutionX);
    AddIntOption(node, mode, "resolution_y", 960, &resolutionY);
    AddIntOption(node, mode, "refresh_rate", 60, &refreshRate);
    AddBoolOption(node, mode, "true_color", true, &trueColor);
    AddIntOption(node, mode, "aspect_ratio_x", 0, &aspectRatioX);
    AddIntOption(node, mode, "aspect_ratio_y", 0, &aspectRatioY);
    AddBoolOption(node, mode, "fullscreen", true, &fullscreen);
    AddFloatOption(node, mode, "gamma", 0.5f, &gamma);
    AddIntOption(node, mode, "scale_texs", 0, &scaleTexs);
    AddBoolOption(node, mode, "use_shaders", true, &useShaders);
    AddStringOption(node, mode, "shaders", "high", &shaders);
    AddBoolOption(node, mode, "image_post_processing", false, &imagePostProcessing);
    AddStringOption(node, mode, "dyn_lighting", "dynLight_high", &dynLighting);
    AddFloatOption(node, mode, "smart_gamma", 0.5f, &smartGamma);
    AddIntOption(node, mode, "antialiasing", 0, &antialiasing);
    AddFloatOption(node, mode, "anisotropic_filter", 0.0f, &anisotropicFilter);
    AddBoolOption(node, mode, "sw_sound", false, &swSound);
    AddBoolOption(node, mode, "background_animation", true, &backgroundAnimation);
}

CGameGroupOptions::CGameGroupOptions(COptions* owner, ConfigFile* node, bool skipBind) : CGameOptionSet(owner, node)
{
    if (!skipBind) CGameGroupOptions::Bind(node);
}

void CGameGroupOptions::Bind(ConfigFile* node)
{
    CGameOptionSet::Bind(node);
    strat = AddBoundSubSet<CStratOptions>(*this, node, "strat");
    tact = AddBoundSubSet<CTactOptions>(*this, node, "tact");
    // The last argument is the node between the set and the option: "misc" and "tooltips" give
    // "misc/tooltips" below "game".
    AddBoolOption(node, ommGamePers, "tooltips", true, &tooltips, "misc");
    AddBoolOption(node, ommGamePers, "tutorial", true, &tutorial, "misc");
    AddBoolOption(node, ommGamePers, "videoSubtitles", true, &videoSubtitles, "misc");
}

CGameOptions::CGameOptions(COptions* owner, ConfigFile* node, bool skipBind) : CGameOptionSet(owner, node)
{
    if (!skipBind) CGameOptions::Bind(node);
    // Done after Bind, so GetGameOptions still answers the earlier set, or null, while the
    // sub-sets are being built.
    CGameOptions::MakeCurrent();
}

CGameOptions::~CGameOptions()
{
    // With A built before B, destroying A leaves B current; destroying B leaves null and does not
    // bring A back.
    if (current == this) current = nullptr;
}

int CGameOptions::MakeCurrent()
{
    current = this;
    return 0;
}

void CGameOptions::Bind(ConfigFile* node)
{
    CGameOptionSet::Bind(node);
    system = AddBoundSubSet<CSystemOptions>(*this, node, "system");
    game = AddBoundSubSet<CGameGroupOptions>(*this, node, "game");
    const int32_t mode = ommSystemPers;
    // A different option from the "sw_sound" of the "system" set, with its own variable and path.
    AddBoolOption(node, mode, "swSound", false, &swSound, "sound");
    AddFloatOption(node, mode, "masterVolume", 1.0f, &masterVolume, "sound");
    AddFloatOption(node, mode, "musicVolume", 0.9f, &musicVolume, "sound");
    AddFloatOption(node, mode, "speeachVolume", 1.0f, &speeachVolume, "sound");
    AddFloatOption(node, mode, "fxVolume", 1.0f, &fxVolume, "sound");
    AddFloatOption(node, mode, "ifaceVolume", 1.0f, &ifaceVolume, "sound");
}
