#pragma once
// The program manager turns named shader effects into shading-language
// programs. Effects, their parameters and the groups of shader files that
// implement sets of effects are declared in EFFECT_LIST files. A set of
// enabled effects selects the first group that covers it; each shader file of
// the group is compiled with a prefix of "#define" lines (the quality
// defines, then one per effect), and the linked program is shared by every
// material with the same effects. The manager also owns the table of global
// shader parameters, keeps the two clocks of time-driven parameters and, at
// draw time, installs a program and sends it a material's values.
//
// Ids of effects, parameters and programs are indices, -1 for none. In
// deferred mode (the default) shaders are compiled and programs linked at
// their first use. Main thread only; GL work needs the window's context.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/render/materials/MaterialParam.h"

namespace jrx {

class CGLExtensions;
class CLoadStream;
class CSaveStream;
class CTimer;
class TexAnimBasic;

// One effect of a material with its parameter values: the effect's defaults
// overwritten by the material's own. Sampler values of an enabled entry hold
// bound texture animations, those of a disabled entry slot indices.
struct SEffectEntry {
    int32_t effectId = -1;
    std::vector<SMaterialParam> values;
    bool enabled = true;
};

// A vertex attribute that the mesh drawing feeds from generic attribute data.
struct SAttributeBinding {
    int32_t parameterIndex = -1;
    int32_t kind = 2;  // 0 tangent, 1 binormal, 2 generic
    int32_t location = -1;
    int32_t value = 0;
    int32_t count = 0;
};

// A parameter as an EFFECT_LIST or MATERIAL file declares it.
struct SParameterDecl {
    std::string name;
    int32_t semantic = psValue;
    int32_t type = 0;
    uint32_t count = 0;
    std::vector<uint8_t> value;  // count x components x 4 bytes, or empty
};

class CProgramManager {
public:
    enum EProgramKind { pkNoShaders = 0, pkShader = 1, pkNoCombination = 3 };

    struct SEffect {
        std::string name;
        int32_t id = -1;
        std::vector<SMaterialParam> defaults;  // default flag set, sorted by parameter index
        bool dynamic = false;
    };
    struct SParameter {
        int32_t id = -1;
        std::string name;
        int32_t semantic = psValue;
        int32_t type = 0;
        int32_t count = 0;
        std::vector<uint8_t> value;
    };
    struct SShaderRec {
        int32_t group = -1;
        int32_t index = -1;
        std::vector<int32_t> effects;
        unsigned object = 0;  // 0 when not compiled or not usable
        int32_t refCount = 0;
        int32_t kind = 1;  // 1 vertex, 2 fragment
        bool needsCompile = false;
        bool compiled = false;  // the last compile succeeded
    };
    struct SProgRec {
        std::vector<int32_t> shaders;
        unsigned object = 0;  // 0 until linked, or after a failed link
        int32_t refCount = 0;
        int32_t kind = pkNoShaders;
        std::vector<int32_t> effects;
        bool needsLink = false;
        const std::vector<SEffectEntry>* lastBound = nullptr;  // not owned
    };
    struct SGroup {
        std::vector<std::string> vertexShaders;
        std::vector<std::string> fragmentShaders;
    };

    // The time clock advances 10 ms on every 10 ms firing of `guiTimers`
    // (the application's GUI timers); without timers only AdvanceTime moves it.
    explicit CProgramManager(CTimer* guiTimers = nullptr);
    ~CProgramManager();
    CProgramManager(const CProgramManager&) = delete;
    CProgramManager& operator=(const CProgramManager&) = delete;

    // Vertex and fragment shaders are usable when asked for and offered by
    // the context (GL_ARB_vertex_shader, GL_ARB_fragment_shader).
    void SetCapabilities(const CGLExtensions* extensions, bool useVertexShaders, bool useFragmentShaders);
    bool CanUsePrograms() const { return programsUsable; }
    void SetDeferred(bool value) { deferred = value; }

    // Adds to the game-time clock (the scene calls it every frame).
    void AdvanceGameTime(int milliseconds) { gameTime += milliseconds; }
    // One 10 ms step of the time clock, which wraps at 10,000,000.
    void AdvanceTime();
    uint32_t GetTime() const { return timeClock; }
    int32_t GetGameTime() const { return gameTime; }

    // Reads every EFFECT_LIST file named in `folder` + `listName` + ".list"
    // (defaults "shaders/configs/" and "configs"); 0, or -1 when the list
    // cannot be opened. Files that fail are skipped.
    int LoadEffectList(const char* folder, const char* listName);
    // One EFFECT_LIST file; 0, or -1 (what was registered before the fault
    // stays).
    int ReadEffectListFile(const char* fileName);
    int ReadEffectList(CLoadStream& stream);

    // Registers an effect unless one of that name exists; its id either way.
    int RegisterEffect(const char* name, bool dynamic, const std::vector<SParameterDecl>& parameters);
    // The id of a parameter of that name: an existing one when semantic, type
    // and count agree (-1 when they differ), else a new one.
    int RegisterParameter(const SParameterDecl& declaration);
    int GetEffectId(const char* name) const;
    int GetParameterIndex(const char* name) const;
    int FindParameter(const char* name, int semantic, int type, int count) const;
    const SParameter* GetParameter(int id) const;
    const SEffect* GetEffect(int id) const;
    int GetEffectCount() const { return int(effects.size()); }
    // (sorted effect ids, group index) in file order.
    const std::vector<std::pair<std::vector<int32_t>, int32_t>>& GetCombinations() const { return combinations; }
    int GetTangentParameter() const { return tangentParameter; }

    void SetDefine(const char* name, const char* value);
    void ClearDefines() { defines.clear(); }
    const std::map<std::string, std::string>& GetDefines() const { return defines; }
    // The "#define" prefix of a shader of these effects.
    std::string BuildPrefix(const std::vector<int32_t>& effectIds) const;

    // Empties the source cache and recompiles (or, deferred, marks) every
    // shader and relinks every program.
    void ReloadAll();

    // One entry per enabled and disabled id, sorted by effect id, each with
    // the effect's defaults overwritten by `values` of the same index.
    void BuildEffectEntries(const std::vector<int32_t>& enabled, const std::vector<SMaterialParam>& values,
                            const std::vector<int32_t>& disabled, std::vector<SEffectEntry>& entries) const;
    // BuildEffectEntries and the program of the enabled ids.
    int LinkEffects(const std::vector<int32_t>& enabled, const std::vector<SMaterialParam>& values,
                    const std::vector<int32_t>& disabled, std::vector<SEffectEntry>& entries);
    // The program of sorted effect ids, with one more reference.
    int GetProgram(const std::vector<int32_t>& effectIds);
    // GetProgram of the enabled entries' ids; -1 when none is enabled.
    int GetProgramForEntries(const std::vector<SEffectEntry>& entries);

    bool IsValidProgram(int id) const;
    bool IsShaderProgram(int id) const;
    bool IsFallbackProgram(int id) const;
    const std::vector<int32_t>* GetProgramEffects(int id) const;
    const SProgRec* GetProgramRecord(int id) const;
    const SShaderRec* GetShaderRecord(int id) const;
    int GetProgramCount() const { return int(programs.size()); }
    // One reference less; at none the last bound entries are forgotten. The
    // program stays so that the same effects get the same id later.
    bool ReleaseProgram(int id);
    void ForgetBoundEntries(int id);
    void UnbindProgram(int id);
    // Installs the program (compiling and linking first when deferred) and
    // sends the values of the enabled entries. Samplers whose uniform is
    // absent are taken out of `samplerTextures`. Returns true.
    bool ApplyProgram(int id, std::vector<SAttributeBinding>* attributes, std::vector<SEffectEntry>& entries,
                      std::vector<TexAnimBasic*>& samplerTextures);

    // The uniform value `SendValue` gives a time parameter of `period` ms.
    static float TimeUniform(uint32_t clock, int32_t period);

private:
    static void OnTimer(int id, void* self);
    int CompileShader(int kind, int group, int index, int slot, const std::vector<int32_t>& effectIds);
    int GetShader(int kind, int group, int index, const std::vector<int32_t>& effectIds);
    int LinkProgram(const std::vector<int32_t>& shaderIds, const std::vector<int32_t>& effectIds, int slot,
                    bool noCombination);
    void ReleaseShader(int id);
    void CompileObject(SShaderRec& shader);
    void LinkObject(SProgRec& program);
    const std::string* Source(const std::string& fileName);
    int StoreShader(std::unique_ptr<SShaderRec> shader, int slot);
    int StoreProgram(std::unique_ptr<SProgRec> program, int slot);
    void SendValue(SMaterialParam& value, unsigned program, std::vector<SAttributeBinding>* attributes, int unit,
                   const SMaterialParam* previous);
    int ReadEffect(CLoadStream& stream);
    int ReadGroup(CLoadStream& stream);

    std::vector<std::unique_ptr<SShaderRec>> shaders;
    std::vector<std::unique_ptr<SProgRec>> programs;
    bool vertexUsable = false;
    bool fragmentUsable = false;
    bool programsUsable = false;
    bool atiElementArray = false;
    std::vector<SEffect> effects;            // sorted by name
    std::vector<int32_t> effectPosition;     // id -> position in effects
    std::vector<SParameter> parameters;      // sorted by name
    std::vector<int32_t> parameterPosition;  // id -> position in parameters
    CTimer* timers;
    int timerId = -1;
    uint32_t timeClock = 0;
    int32_t gameTime = 0;
    bool deferred = true;
    std::map<std::string, std::string> defines;
    std::vector<SGroup> groups;
    std::vector<std::pair<std::vector<int32_t>, int32_t>> combinations;
    std::vector<std::pair<std::string, std::string>> sourceCache;
    int32_t tangentParameter = -1;
};

}  // namespace jrx
