#pragma once
// The video options the renderer is built with: the texture scale and the
// shader defines of the shader quality ("system/shaders", which the option
// "shaders" is bound to) and of the dynamic lighting ("system/dyn_lights",
// the engine's key, which follows the option "dyn_lighting"). Main thread
// only.
class CSystemOptions;
class ConfigFile;
class DesktopWnd;

// Brings `window`'s renderer in line with `options`: a changed texture
// scale loads every texture again, changed shader defines build every
// program again; what is already in line is left alone. Writes the
// dynamic lighting into "system/dyn_lights" of `config` first. Answers
// whether anything was rebuilt.
bool ApplyGraphicsOptions(const CSystemOptions& options, ConfigFile& config, DesktopWnd& window);
