/*
 * Registers shader parameters and effects, selects shader files for a set of effects, and
 * compiles, links and binds the GL programs. LoadEffectList fills the registries and the
 * combinations, and names and effect sets resolve only against what it has read.
 * BuildEffectEntries then merges a material's values into the effects' defaults, GetProgram turns
 * the enabled ids into a program id, and ApplyProgram binds that program and sends what changed.
 * Shaders and programs are shared by reference count. In deferred mode new ones are only recorded,
 * and ApplyProgram compiles and links them at first use.
 */
#include "jrxkit/core/render/programs/ProgramManager.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/programs/EffectFormat.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/render/textures/TexAnimBasic.h"
#include "jrxkit/core/timers/Timer.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {

namespace {

// Both the timer's interval and the amount AdvanceTime adds per tick, so the clock keeps pace with
// the timer.
constexpr uint32_t kTimePeriod = 10;
constexpr uint32_t kTimeWrap = 10000000;
// Longer sources are treated like files that cannot be read.
constexpr int kMaxSourceBytes = 4 * 1024 * 1024;

// Puts a record into the given slot if the table has it, else into the first empty slot, else at
// the end. Existing records never move to another index, so their ids stay valid; the index of an
// emptied slot is given out again.
template <class Record>
int StoreRecord(std::vector<std::unique_ptr<Record>>& table, std::unique_ptr<Record> record, int slot)
{
    if (slot >= 0 && size_t(slot) < table.size()) {
        // Holders of the id do not notice the exchange, so the new record has to carry on their
        // count.
        if (table[slot]) record->refCount = table[slot]->refCount;
        table[slot] = std::move(record);
        return slot;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = std::move(record);
            return int(i);
        }
    }
    // The tables grow by 10 slots when full.
    if (table.size() == table.capacity()) table.reserve(table.size() + 10);
    table.push_back(std::move(record));
    return int(table.size() - 1);
}

// Binary search by bytes, the same order in which InsertByName keeps the table. Returns the
// position in the sorted table, not the id, or -1 for a null or unknown name.
template <class Record>
int FindByName(const std::vector<Record>& sorted, const char* name)
{
    if (!name) return -1;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                     [](const Record& r, const char* n) { return std::strcmp(r.name.c_str(), n) < 0; });
    return it != sorted.end() && it->name == name ? int(it - sorted.begin()) : -1;
}

// Keeps the table sorted by name while ids remain in order of registration, with position mapping
// an id to its present place. If "wave" (id 0) is followed by "fog" (id 1), the table is fog,
// wave, so position[0] is 1 and position[1] is 0. Ids have to run from 0 without gaps, as they
// index position directly.
template <class Record>
void InsertByName(std::vector<Record>& sorted, std::vector<int32_t>& position, Record record)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), record.name,
                                     [](const Record& r, const std::string& n) { return r.name < n; });
    sorted.insert(it, std::move(record));
    // An insertion shifts every later record, so the whole map is built anew.
    position.assign(sorted.size(), -1);
    for (size_t i = 0; i < sorted.size(); ++i) position[sorted[i].id] = int32_t(i);
}

// Clears the handle as well, so a record can be compiled again or destroyed without deleting the
// same object twice.
void DeleteObject(unsigned& object)
{
    if (object) glDeleteObjectARB(object);
    object = 0;
}

}  // namespace

CProgramManager::CProgramManager(CTimer* guiTimers) : timers(guiTimers)
{
    if (timers) timerId = timers->AddTimer(kTimePeriod, true, &CProgramManager::OnTimer, this);
}

CProgramManager::~CProgramManager()
{
    // The timer holds a bare pointer to this object, so it has to go before the members do.
    if (timers && timerId >= 0) timers->RemoveTimer(timerId);
    // The deletions are GL calls and need a current context in which these objects exist.
    for (auto& p : programs)
        if (p) DeleteObject(p->object);
    for (auto& s : shaders)
        if (s) DeleteObject(s->object);
}

void CProgramManager::OnTimer(int, void* self) { static_cast<CProgramManager*>(self)->AdvanceTime(); }

// Steps by 10 and wraps to stay below 10000000: after 9999990 comes 0.
void CProgramManager::AdvanceTime() { timeClock = (timeClock + kTimePeriod) % kTimeWrap; }

// Call this before programs are requested. LinkProgram fixes a program's kind from programsUsable
// when it creates the record, and a later change here does not revise it. Vertex and fragment
// shaders must both be usable, since one alone gives no shader programs.
void CProgramManager::SetCapabilities(const CGLExtensions* extensions, bool useVertexShaders, bool useFragmentShaders)
{
    vertexUsable = useVertexShaders && extensions && extensions->Has(gleARB_vertex_shader) &&
                   extensions->Has(gleARB_shader_objects);
    fragmentUsable = useFragmentShaders && extensions && extensions->Has(gleARB_fragment_shader) &&
                     extensions->Has(gleARB_shader_objects);
    programsUsable = vertexUsable && fragmentUsable;
    atiElementArray = extensions && extensions->Has(gleATI_element_array);
}

int CProgramManager::RegisterParameter(const SParameterDecl& d)
{
    const int found = FindByName(parameters, d.name.c_str());
    if (found >= 0) {
        const SParameter& p = parameters[found];
        // A name stands for one declaration only. Repeating it unchanged returns the same id,
        // while a different semantic, type or count gives -1 and leaves the first declaration in
        // place.
        return p.semantic == d.semantic && p.type == d.type && p.count == int32_t(d.count) ? p.id : -1;
    }
    SParameter p;
    p.id = int32_t(parameters.size());
    p.name = d.name;
    p.semantic = d.semantic;
    p.type = d.type;
    p.count = int32_t(d.count);
    p.value = d.value;
    const int id = p.id;
    InsertByName(parameters, parameterPosition, std::move(p));
    return id;
}

int CProgramManager::RegisterEffect(const char* name, bool dynamic, const std::vector<SParameterDecl>& declarations)
{
    if (!name) return -1;
    const int found = FindByName(effects, name);
    // The first registration of a name wins; later declarations under it are ignored and their
    // parameters not registered.
    if (found >= 0) return effects[found].id;
    SEffect e;
    e.name = name;
    e.dynamic = dynamic;
    for (const SParameterDecl& d : declarations) {
        SMaterialParam value;
        // Size in bytes the value must have: FLOAT_VEC4 with count 2 needs 2 * 4 * 4 = 32. With
        // less data the default is filled with zeros, so that Set does not read past the end.
        const size_t needed = size_t(d.count) * size_t(ParamComponents(d.type)) * 4;
        value.Set(RegisterParameter(d), d.semantic, d.type, d.count,
                  d.value.size() >= needed ? d.value.data() : nullptr);
        value.isDefault = true;
        e.defaults.push_back(std::move(value));
    }
    // Fixes the order of an effect's values. ApplyProgram pairs the values of two entry lists by
    // position, which works because both start as copies of these defaults. Values whose
    // registration gave -1 sort to the front.
    std::stable_sort(e.defaults.begin(), e.defaults.end(), [](const SMaterialParam& a, const SMaterialParam& b) {
        return a.parameterIndex < b.parameterIndex;
    });
    e.id = int32_t(effects.size());
    const int id = e.id;
    InsertByName(effects, effectPosition, std::move(e));
    return id;
}

int CProgramManager::GetEffectId(const char* name) const
{
    const int found = FindByName(effects, name);
    return found >= 0 ? effects[found].id : -1;
}

int CProgramManager::GetParameterIndex(const char* name) const
{
    const int found = FindByName(parameters, name);
    return found >= 0 ? parameters[found].id : -1;
}

// Gives the id only if semantic, type and count all agree, so bytes stored under it always have
// the size the declaration expects.
int CProgramManager::FindParameter(const char* name, int semantic, int type, int count) const
{
    const int found = FindByName(parameters, name);
    if (found < 0) return -1;
    const SParameter& p = parameters[found];
    return p.semantic == semantic && p.type == type && p.count == count ? p.id : -1;
}

// The pointer leads into the sorted table and is good only until the next registration, which can
// move the records. Keep the id instead.
const CProgramManager::SParameter* CProgramManager::GetParameter(int id) const
{
    return id >= 0 && size_t(id) < parameterPosition.size() ? &parameters[parameterPosition[id]] : nullptr;
}

// As with GetParameter, registering another effect invalidates the pointer.
const CProgramManager::SEffect* CProgramManager::GetEffect(int id) const
{
    return id >= 0 && size_t(id) < effectPosition.size() ? &effects[effectPosition[id]] : nullptr;
}

void CProgramManager::SetDefine(const char* name, const char* value)
{
    if (name) defines[name] = value ? value : "";
}

std::string CProgramManager::BuildPrefix(const std::vector<int32_t>& effectIds) const
{
    std::string prefix;
    if (atiElementArray) prefix += "#define ati\n";
    for (const auto& [name, value] : defines) prefix += "#define " + value + "\n";
    // Each effect name becomes a macro, so one source file can serve several effect sets: an
    // effect named "fog" adds the line "#define fog". Ids that are not registered add nothing.
    for (int32_t id : effectIds)
        if (const SEffect* e = GetEffect(id)) prefix += "#define " + e->name + "\n";
    return prefix;
}

// Rebuilds the entries from the effects' defaults and lays the given values over them. Targets are
// overwritten in place, which keeps the order of the defaults that ApplyProgram relies on.
void CProgramManager::BuildEffectEntries(const std::vector<int32_t>& enabled, const std::vector<SMaterialParam>& values,
                                         const std::vector<int32_t>& disabled, std::vector<SEffectEntry>& entries) const
{
    entries.clear();
    auto add = [&](int32_t id, bool on) {
        SEffectEntry entry;
        entry.effectId = id;
        entry.enabled = on;
        if (const SEffect* e = GetEffect(id)) entry.values = e->defaults;
        entries.push_back(std::move(entry));
    };
    for (int32_t id : enabled) add(id, true);
    for (int32_t id : disabled) add(id, false);
    // Compares ids alone. With the stable sort, an effect listed both as enabled and as disabled
    // has its enabled entry first.
    const auto byEffect = [](const SEffectEntry& a, const SEffectEntry& b) { return a.effectId < b.effectId; };
    // Mostly already in order; a stable sort would take its buffer anyway.
    if (!std::is_sorted(entries.begin(), entries.end(), byEffect))
        std::stable_sort(entries.begin(), entries.end(), byEffect);
    for (const SMaterialParam& v : values) {
        // Without this test an unresolved value would overwrite defaults whose own registration
        // failed, as those carry -1 too.
        if (v.parameterIndex < 0) continue;
        // A parameter shared by several effects is set in each of them, so the search does not
        // stop at the first match. A value that no entry declares is dropped.
        for (SEffectEntry& entry : entries)
            for (SMaterialParam& target : entry.values)
                if (target.parameterIndex == v.parameterIndex) target = v;
    }
}

int CProgramManager::LinkEffects(const std::vector<int32_t>& enabled, const std::vector<SMaterialParam>& values,
                                 const std::vector<int32_t>& disabled, std::vector<SEffectEntry>& entries)
{
    BuildEffectEntries(enabled, values, disabled, entries);
    return GetProgramForEntries(entries);
}

// Gives -1 when no effect is enabled; ApplyProgram does nothing for that id.
int CProgramManager::GetProgramForEntries(const std::vector<SEffectEntry>& entries)
{
    std::vector<int32_t> ids;
    for (const SEffectEntry& e : entries)
        if (e.enabled) ids.push_back(e.effectId);
    return ids.empty() ? -1 : GetProgram(ids);
}

// Returns a program id that carries one reference, to be given back with ReleaseProgram. The ids
// are sorted first because std::includes needs sorted ranges, and so that the same set in another
// order finds the same shaders and program.
int CProgramManager::GetProgram(const std::vector<int32_t>& effectIds)
{
    std::vector<int32_t> ids = effectIds;
    std::sort(ids.begin(), ids.end());
    for (const auto& [list, group] : combinations) {
        // Takes the first combination, in file order, that contains all wanted effects. Effects 3
        // and 5 match a combination of 1, 3 and 5, but 2 and 3 do not. The macros still come from
        // the wanted effects only, not from the whole combination.
        if (!std::includes(list.begin(), list.end(), ids.begin(), ids.end())) continue;
        std::vector<int32_t> shaderIds;
        const SGroup& g = groups[group];
        for (size_t j = 0; j < g.vertexShaders.size(); ++j) shaderIds.push_back(GetShader(1, group, int(j), ids));
        for (size_t j = 0; j < g.fragmentShaders.size(); ++j) shaderIds.push_back(GetShader(2, group, int(j), ids));
        const int program = LinkProgram(shaderIds, ids, -1, false);
        // Drops the references GetShader gave. A newly made program has taken its own by now, and
        // a reused one has held them since it was made.
        for (int s : shaderIds) ReleaseShader(s);
        return program;
    }
    // No combination covers the set; the record still gets an id, which IsFallbackProgram
    // recognizes.
    return LinkProgram({}, ids, -1, true);
}

int CProgramManager::GetShader(int kind, int group, int index, const std::vector<int32_t>& effectIds)
{
    for (size_t i = 0; i < shaders.size(); ++i) {
        SShaderRec* s = shaders[i].get();
        // The effect list is part of the match because it decides the macros, so the same file
        // compiled for other effects is another shader.
        if (s && s->refCount > 0 && s->group == group && s->index == index && s->kind == kind &&
            s->effects == effectIds) {
            ++s->refCount;
            return int(i);
        }
    }
    return CompileShader(kind, group, index, -1, effectIds);
}

// The last release deletes the GL object and empties the slot, whose index StoreRecord may then
// give to a different shader. An id must not be used after its reference is returned.
void CProgramManager::ReleaseShader(int id)
{
    if (id < 0 || size_t(id) >= shaders.size() || !shaders[id]) return;
    if (--shaders[id]->refCount > 0) return;
    DeleteObject(shaders[id]->object);
    shaders[id].reset();
}

// Returns the file's text from the cache, which ignores case in names, or reads it on first use.
// The pointer leads into the cache, and CompileObject copies the text at once. Failures are not
// remembered, so the next request tries the file again.
const std::string* CProgramManager::Source(const std::string& fileName)
{
    for (const auto& [name, text] : sourceCache)
        if (strcasecmp(name.c_str(), fileName.c_str()) == 0) return &text;
    tvk::CVirtualFileSystem* fs = tvk::GetGlobalFileSystem();
    const int handle = fs ? fs->Open(fileName.c_str(), tvk::fmRead) : -1;
    if (handle < 0) return nullptr;
    const int length = fs->GetLength(handle);
    std::string text;
    if (length > 0 && length <= kMaxSourceBytes) {
        text.resize(size_t(length));
        // A short read counts as a failure, so that half a source is never compiled or cached.
        if (fs->Read(handle, text.data(), length) != length) text.clear();
    }
    fs->Close(handle);
    if (text.empty()) return nullptr;
    sourceCache.emplace_back(fileName, std::move(text));
    return &sourceCache.back().second;
}

// Compiles the record anew and replaces its old object. The flags are reset first, so each early
// return leaves a record without an object that is not compiled, and LinkObject refuses it.
void CProgramManager::CompileObject(SShaderRec& s)
{
    DeleteObject(s.object);
    s.needsCompile = false;
    s.compiled = false;
    const bool usable = s.kind == 1 ? vertexUsable : fragmentUsable;
    if (!usable || s.group < 0 || size_t(s.group) >= groups.size()) return;
    const std::vector<std::string>& files =
        s.kind == 1 ? groups[s.group].vertexShaders : groups[s.group].fragmentShaders;
    if (s.index < 0 || size_t(s.index) >= files.size()) return;
    // A shader whose source cannot be read never yields a usable program.
    const std::string* source = Source(files[s.index]);
    if (!source) return;
    // The defines must follow a "#version" line, which has to come first.
    std::string version, body = *source;
    if (body.compare(0, 8, "#version") == 0) {
        const size_t end = body.find('\n');
        // Takes the line with its newline, adding one if the file ends there; otherwise the first
        // macro would run into the version line. "#version 110\nvoid main" splits into "#version
        // 110\n" and "void main".
        version = end == std::string::npos ? body + "\n" : body.substr(0, end + 1);
        body = end == std::string::npos ? std::string() : body.substr(end + 1);
    }
    const std::string prefix = BuildPrefix(s.effects);
    const GLcharARB* strings[3] = {version.c_str(), prefix.c_str(), body.c_str()};
    s.object = glCreateShaderObjectARB(s.kind == 1 ? GL_VERTEX_SHADER_ARB : GL_FRAGMENT_SHADER_ARB);
    // GL joins the three strings in this order. The null length array means each one is terminated
    // by a zero.
    glShaderSourceARB(s.object, 3, strings, nullptr);
    glCompileShaderARB(s.object);
    GLint status = 0;
    glGetObjectParameterivARB(s.object, GL_OBJECT_COMPILE_STATUS_ARB, &status);
    // Compile errors are silent: the log is read and dropped.
    if (!status) {
        GLint length = 0;
        glGetObjectParameterivARB(s.object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetInfoLogARB(s.object, GLsizei(log.size()), nullptr, log.data());
    }
    s.compiled = status != 0;
}

// Creates the record with one reference for the caller. Only new shaders in deferred mode wait;
// one that replaces a given slot is compiled at once.
int CProgramManager::CompileShader(int kind, int group, int index, int slot, const std::vector<int32_t>& effectIds)
{
    auto s = std::make_unique<SShaderRec>();
    s->kind = kind;
    s->group = group;
    s->index = index;
    s->effects = effectIds;
    s->refCount = 1;
    if (deferred && slot < 0)
        s->needsCompile = true;
    else
        CompileObject(*s);
    // StoreRecord makes no GL call itself, so the object of the replaced record is deleted here.
    if (slot >= 0 && size_t(slot) < shaders.size() && shaders[slot]) DeleteObject(shaders[slot]->object);
    return StoreRecord(shaders, std::move(s), slot);
}

// Links the program from its shaders, compiling those that were put off. If a shader is unusable
// or the link fails, object stays 0 and ApplyProgram binds nothing.
void CProgramManager::LinkObject(SProgRec& p)
{
    DeleteObject(p.object);
    // Cleared before the outcome is known, so a program that cannot be linked is not tried again
    // on every ApplyProgram. ReloadAll gives it another chance.
    p.needsLink = false;
    for (int id : p.shaders) {
        SShaderRec* s = id >= 0 && size_t(id) < shaders.size() ? shaders[id].get() : nullptr;
        if (s && s->needsCompile) CompileObject(*s);
        if (!s || !s->object || !s->compiled) return;
    }
    p.object = glCreateProgramObjectARB();
    for (int id : p.shaders) glAttachObjectARB(p.object, shaders[id]->object);
    glLinkProgramARB(p.object);
    GLint status = 0;
    glGetObjectParameterivARB(p.object, GL_OBJECT_LINK_STATUS_ARB, &status);
    if (!status) {
        GLint length = 0;
        glGetObjectParameterivARB(p.object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetInfoLogARB(p.object, GLsizei(log.size()), nullptr, log.data());
        DeleteObject(p.object);
    }
}

int CProgramManager::LinkProgram(const std::vector<int32_t>& shaderIds, const std::vector<int32_t>& effectIds, int slot,
                                 bool noCombination)
{
    if (slot < 0) {
        for (size_t i = 0; i < programs.size(); ++i) {
            SProgRec* p = programs[i].get();
            // Records nobody holds match as well, since ReleaseProgram keeps them: a program that
            // comes back into use is not linked again. The last condition separates a missing
            // combination from one without shader files, as both have an empty shader list.
            if (p && p->shaders == shaderIds && p->effects == effectIds &&
                (p->kind == pkNoCombination) == noCombination) {
                ++p->refCount;
                return int(i);
            }
        }
    }
    auto p = std::make_unique<SProgRec>();
    p->shaders = shaderIds;
    p->effects = effectIds;
    // A matched combination without shader files, or a system where shaders are unusable, still
    // gets a record, but without a GL program.
    p->kind = noCombination       ? pkNoCombination
              : shaderIds.empty() ? pkNoShaders
              : programsUsable    ? pkShader
                                  : pkNoShaders;
    // The program holds one reference on each of its shaders. They have to outlive GetProgram's
    // own references because a deferred link, or a relink in ReloadAll, needs them later.
    if (p->kind != pkNoCombination)
        for (int id : shaderIds)
            if (id >= 0 && size_t(id) < shaders.size() && shaders[id]) ++shaders[id]->refCount;
    if (p->kind == pkShader) {
        if (deferred && slot < 0)
            p->needsLink = true;
        else
            LinkObject(*p);
    }
    p->refCount = 1;
    if (slot >= 0 && size_t(slot) < programs.size() && programs[slot]) DeleteObject(programs[slot]->object);
    return StoreRecord(programs, std::move(p), slot);
}

// Reads the shader files again and rebuilds everything made from them, at once or, in deferred
// mode, at the next use. Ids and reference counts stay the same.
void CProgramManager::ReloadAll()
{
    sourceCache.clear();
    for (auto& s : shaders) {
        // A shader still waiting will read the new text anyway, as the cache is already empty.
        if (!s || s->needsCompile) continue;
        if (deferred)
            s->needsCompile = true;
        else
            CompileObject(*s);
    }
    // Follows the shaders because LinkObject attaches their objects, which were just replaced.
    for (auto& p : programs) {
        if (!p || p->kind != pkShader || p->needsLink) continue;
        if (deferred)
            p->needsLink = true;
        else
            LinkObject(*p);
    }
}

const CProgramManager::SProgRec* CProgramManager::GetProgramRecord(int id) const
{
    return id >= 0 && size_t(id) < programs.size() ? programs[id].get() : nullptr;
}

const CProgramManager::SShaderRec* CProgramManager::GetShaderRecord(int id) const
{
    return id >= 0 && size_t(id) < shaders.size() ? shaders[id].get() : nullptr;
}

bool CProgramManager::IsValidProgram(int id) const { return GetProgramRecord(id) != nullptr; }

// Goes by the kind alone, so it is also true for a program that is still waiting or whose link
// failed.
bool CProgramManager::IsShaderProgram(int id) const
{
    const SProgRec* p = GetProgramRecord(id);
    return p && p->kind != pkNoShaders && p->kind != pkNoCombination;
}

bool CProgramManager::IsFallbackProgram(int id) const
{
    const SProgRec* p = GetProgramRecord(id);
    return p && p->kind == pkNoCombination;
}

const std::vector<int32_t>* CProgramManager::GetProgramEffects(int id) const
{
    const SProgRec* p = GetProgramRecord(id);
    return p ? &p->effects : nullptr;
}

// False for an unknown id or one with no references left. At zero the record and its GL object
// stay for LinkProgram to find again; only the pointer to the caller's entries is dropped, as that
// list may go away now.
bool CProgramManager::ReleaseProgram(int id)
{
    SProgRec* p = id >= 0 && size_t(id) < programs.size() ? programs[id].get() : nullptr;
    if (!p || p->refCount <= 0) return false;
    if (--p->refCount == 0) p->lastBound = nullptr;
    return true;
}

// The program remembers the entry list it was last applied with by address. Call this before such
// a list is destroyed while the program is still held, or the next ApplyProgram reads freed
// memory.
void CProgramManager::ForgetBoundEntries(int id)
{
    if (id >= 0 && size_t(id) < programs.size() && programs[id]) programs[id]->lastBound = nullptr;
}

void CProgramManager::UnbindProgram(int id)
{
    const SProgRec* p = GetProgramRecord(id);
    if (p && p->kind == pkShader) glUseProgramObjectARB(0);
}

// Gives the position within the period as a fraction from 0 up to 1: clock 2500 with period 1000
// gives 500 / 1000 = 0.5. A period of 0 or less passes the clock on unscaled.
float CProgramManager::TimeUniform(uint32_t clock, int32_t period)
{
    return period > 0 ? float(clock % uint32_t(period)) / float(period) : float(clock);
}

// Binds the program and sends the values of the enabled entries that need it. Attributes are
// collected in the given list, and textures of samplers the program does not use are removed from
// samplerTextures. An id without a usable program changes nothing and returns true as well.
bool CProgramManager::ApplyProgram(int id, std::vector<SAttributeBinding>* attributes,
                                   std::vector<SEffectEntry>& entries, std::vector<TexAnimBasic*>& samplerTextures)
{
    SProgRec* p = id >= 0 && size_t(id) < programs.size() ? programs[id].get() : nullptr;
    if (!p || p->kind != pkShader) return true;
    if (p->needsLink) LinkObject(*p);
    if (!p->object) return true;
    glUseProgramObjectARB(p->object);
    int unit = -1;
    // The entries last sent to this program, whose values its uniforms still hold. If the same
    // list is applied again, each value is compared with itself, and its dirty flag alone decides.
    const std::vector<SEffectEntry>* previous = p->lastBound;
    for (SEffectEntry& entry : entries) {
        if (!entry.enabled) continue;
        const SEffectEntry* before = nullptr;
        if (previous)
            for (const SEffectEntry& e : *previous)
                if (e.effectId == entry.effectId) before = &e;
        for (size_t i = 0; i < entry.values.size(); ++i) {
            SMaterialParam& v = entry.values[i];
            if (v.location == -1) {
                const SParameter* param = GetParameter(v.parameterIndex);
                const bool attribute = v.semantic >= psVertAttribTangent && v.semantic <= psVertAttribGeneric;
                const GLint location = !param      ? -1
                                       : attribute ? glGetAttribLocationARB(p->object, param->name.c_str())
                                                   : glGetUniformLocationARB(p->object, param->name.c_str());
                // Keeps the result in the value, with -2 for absent, so that GL is asked by name
                // only once until Set or a move puts the location back to -1.
                v.location = location < 0 ? -2 : location;
            }
            if (v.location == -2) {
                // An absent sampler gets no texture unit.
                if (v.IsSampler()) {
                    // Units count only the samplers that are present, so the texture of an absent
                    // one leaves the list to keep the two in step. With three samplers and the
                    // second absent, the first gets unit 0 and the third unit 1, and the list
                    // shrinks to two.
                    const auto it = std::find(samplerTextures.begin(), samplerTextures.end(), v.GetBoundTexture());
                    if (it != samplerTextures.end()) samplerTextures.erase(it);
                }
                continue;
            }
            if (v.IsSampler()) ++unit;
            SendValue(v, p->object, attributes, unit,
                      before && i < before->values.size() ? &before->values[i] : nullptr);
        }
    }
    // Stores the address, not a copy, so the list has to stay alive and in place until
    // ReleaseProgram drops the last reference or ForgetBoundEntries is called.
    p->lastBound = &entries;
    return true;
}

// Sends one value to the bound program in the way its semantic asks for. Time is sent on each call
// because the clock moves on; other uniforms are left out when the program already holds them. The
// previous value is null if the effect was not in the last list.
void CProgramManager::SendValue(SMaterialParam& v, unsigned program, std::vector<SAttributeBinding>* attributes,
                                int unit, const SMaterialParam* previous)
{
    const GLint location = v.location;
    switch (v.semantic) {
    case psTime:
    case psGameTime: {
        // The first element is a period in milliseconds, also when the file
        // declared it as a float.
        int32_t period = v.GetInt(0);
        if (ParamIsFloat(v.type) && v.value && v.valueSize >= 4) {
            float f;
            std::memcpy(&f, v.value.get(), 4);
            // The range test comes before the conversion because a float beyond the int range
            // cannot be converted. Zero, negative, huge and NaN periods all become 0, and
            // TimeUniform then passes the raw clock.
            period = f > 0.0f && f < 2.0e9f ? int32_t(f) : 0;
        }
        const uint32_t clock = v.semantic == psTime ? timeClock : uint32_t(gameTime);
        glUniform1fARB(location, TimeUniform(clock, period));
        v.dirty = false;
        return;
    }
    case psColor:
    case psValue: break;
    case psVertAttribTangent:
    case psVertAttribBinormal:
    case psVertAttribGeneric: {
        v.dirty = false;
        const SParameter* param = GetParameter(v.parameterIndex);
        // An attribute has no uniform to set; the caller gets its location and element count
        // instead. Without a list nothing is reported.
        if (attributes) attributes->push_back({v.parameterIndex, 2, location, 0, param ? param->count : 0});
        return;
    }
    default: return;
    }
    if (v.IsSampler()) {
        GLint current = -1;
        // A clean sampler may still need another unit, since the unit depends on which samplers
        // come before it. The program is therefore asked for the unit it holds, except with ATI
        // element arrays, where the unit is sent each time.
        if (!atiElementArray && !v.dirty && previous) glGetUniformivARB(program, location, &current);
        if (atiElementArray || v.dirty || !previous || current != unit) glUniform1iARB(location, unit);
        v.dirty = false;
        return;
    }
    // A program keeps its uniforms while others are bound, so bytes equal to those last sent need
    // no new call.
    if (!v.dirty && previous && previous->valueSize == v.valueSize &&
        (v.valueSize == 0 || std::memcmp(previous->value.get(), v.value.get(), v.valueSize) == 0))
        return;
    // GL wants the number of elements here, not of floats: for two FLOAT_VEC3 this is 2, and
    // glUniform3fvARB reads 6 floats.
    const GLsizei n = GLsizei(v.count);
    const auto* f = reinterpret_cast<const GLfloat*>(v.value.get());
    const auto* i = reinterpret_cast<const GLint*>(v.value.get());
    if (v.value) {
        switch (v.type) {
        case ptFloat: glUniform1fvARB(location, n, f); break;
        case ptFloatVec2: glUniform2fvARB(location, n, f); break;
        case ptFloatVec3: glUniform3fvARB(location, n, f); break;
        case ptFloatVec4: glUniform4fvARB(location, n, f); break;
        case ptInt:
        case ptBool: glUniform1ivARB(location, n, i); break;
        case ptIntVec2:
        case ptBoolVec2: glUniform2ivARB(location, n, i); break;
        case ptIntVec3:
        case ptBoolVec3: glUniform3ivARB(location, n, i); break;
        case ptIntVec4:
        case ptBoolVec4: glUniform4ivARB(location, n, i); break;
        // GL_FALSE means no transposing, so matrices are stored column by column.
        case ptFloatMat2: glUniformMatrix2fvARB(location, n, GL_FALSE, f); break;
        case ptFloatMat3: glUniformMatrix3fvARB(location, n, GL_FALSE, f); break;
        case ptFloatMat4: glUniformMatrix4fvARB(location, n, GL_FALSE, f); break;
        default: break;
        }
    }
    v.dirty = false;
}

}  // namespace jrx

// EFFECT_LIST files.
namespace jrx {

namespace {

// In the order of kListNames with the first id 1, so a new word goes to the same place in both.
enum EListKeyword {
    lkEffectList = 1,
    lkEffect,
    lkName,
    lkParametersBegin,
    lkParameter,
    lkEndOfParameters,
    lkEffectDescEnd,
    lkEffectListEnd,
    lkEffectCombinations,
    lkEffectCombination,
    lkEffects,
    lkEffectsEnd,
    lkShaders,
    lkVertexShader,
    lkFragmentShader,
    lkShadersEnd,
    lkEffectCombinationEnd,
    lkEffectCombinationsEnd,
    lkDynamic,
    lkEffectGroup,
    lkEffectGroupEnd,
};
const char* const kListNames[] = {
    "EFFECT_LIST",
    "EFFECT",
    "NAME",
    "PARAMETERS_BEGIN",
    "PARAMETER",
    "END_OF_PARAMETERS",
    "EFFECT_DESC_END",
    "EFFECT_LIST_END",
    "EFFECT_COMBINATIONS",
    "EFFECT_COMBINATION",
    "EFFECTS",
    "EFFECTS_END",
    "SHADERS",
    "VERTEX_SHADER",
    "FRAGMENT_SHADER",
    "SHADERS_END",
    "EFFECT_COMBINATION_END",
    "EFFECT_COMBINATIONS_END",
    "DYNAMIC",
    "EFFECT_GROUP",
    "EFFECT_GROUP_END",
};
SKeywordTable gList(kListNames);

void InstallList(CLoadStream& s) { gList.InstallEx(s); }

const SParameterListKeywords kListParameters = {lkParameter, lkEndOfParameters, InstallList};

}  // namespace

// Reads every effect file named in the list file; with both arguments null that list is
// "shaders/configs/configs.list". The folder is joined as it stands and has to end in a slash. A
// file that fails does not stop the rest, and the effects it registered before the error remain.
int CProgramManager::LoadEffectList(const char* folder, const char* listName)
{
    const std::string path =
        std::string(folder ? folder : "shaders/configs/") + (listName ? listName : "configs") + ".list";
    std::unique_ptr<CLoadStream> list(CLoadStream::CreateLoadStream(nullptr, path.c_str()));
    if (!list) return -1;
    while (const char* file = list->ReadString()) {
        const std::string name = file;  // the stream's buffer is reused by the nested reader
        ReadEffectListFile(name.c_str());
    }
    // Looked up after all files, since any of them may declare it. ReadParameterRecord turns
    // attributes into FLOAT, so only a "tangent" declared with 4 elements is found.
    tangentParameter = FindParameter("tangent", psVertAttribTangent, ptFloat, 4);
    return 0;
}

int CProgramManager::ReadEffectListFile(const char* fileName)
{
    std::unique_ptr<CLoadStream> stream(fileName ? CLoadStream::CreateLoadStream(nullptr, fileName) : nullptr);
    return stream ? ReadEffectList(*stream) : -1;
}

// Expects the effects first and the combinations after them. The order matters because ReadGroup
// converts names into ids, which works only for effects already registered.
int CProgramManager::ReadEffectList(CLoadStream& s)
{
    InstallList(s);
    if (s.ReadKeyword() != lkEffectList) return -1;
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return -1;
        if (id == lkEffectListEnd) break;
        if (id == lkEffect && ReadEffect(s) != 0) return -1;
    }
    if (s.ReadKeyword() != lkEffectCombinations) return -1;
    for (;;) {
        const int id = s.ReadKeyword();
        if (id == lkEffectCombinationsEnd) return 0;
        // Between groups any other token is an error, which covers the end of input too.
        if (id != lkEffectGroup || ReadGroup(s) != 0) return -1;
    }
}

// Collects the description and registers it only at EFFECT_DESC_END, so a description cut short
// leaves no partial effect behind.
int CProgramManager::ReadEffect(CLoadStream& s)
{
    std::string name;
    bool dynamic = false;
    std::vector<SParameterDecl> declarations;
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return -1;
        if (id == lkName) {
            const char* text = s.ReadString();
            if (!text) return -1;
            name = text;
        } else if (id == lkDynamic) {
            dynamic = true;
        } else if (id == lkParametersBegin) {
            const int read = ReadParameterList(s, kListParameters,
                                               [&](SParameterDecl&& d) { declarations.push_back(std::move(d)); });
            if (read != 0) return -1;
        } else if (id == lkEffectDescEnd) {
            RegisterEffect(name.c_str(), dynamic, declarations);
            return 0;
        }
    }
}

int CProgramManager::ReadGroup(CLoadStream& s)
{
    SGroup group;
    std::vector<int32_t> ids;
    for (;;) {
        const int id = s.ReadKeyword();
        if (s.EndOfInput(id)) return -1;
        if (id == lkEffects) {
            for (int item = s.ReadKeyword(); item != lkEffectsEnd; item = s.ReadKeyword()) {
                if (s.EndOfInput(item)) return -1;
                if (item != lkEffect) continue;
                const char* name = s.ReadString();
                if (!name) return -1;
                // An unknown name enters the list as -1. It matches no registered effect, and the
                // group still serves its other effects.
                ids.push_back(GetEffectId(name));
            }
        } else if (id == lkShaders) {
            for (int item = s.ReadKeyword(); item != lkShadersEnd; item = s.ReadKeyword()) {
                if (s.EndOfInput(item)) return -1;
                if (item != lkVertexShader && item != lkFragmentShader) continue;
                const char* file = s.ReadString();
                if (!file) return -1;
                (item == lkVertexShader ? group.vertexShaders : group.fragmentShaders).push_back(file);
            }
        } else if (id == lkEffectGroupEnd) {
            // GetProgram's std::includes needs this order.
            std::sort(ids.begin(), ids.end());
            groups.push_back(std::move(group));
            // The group was pushed just before, so its index is the last one. Combinations keep
            // file order and GetProgram takes the first that fits, so a narrow group has to stand
            // before a wider one that contains it.
            combinations.emplace_back(std::move(ids), int32_t(groups.size() - 1));
            return 0;
        }
    }
}

}  // namespace jrx
