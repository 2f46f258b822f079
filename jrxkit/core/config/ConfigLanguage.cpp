// The typed configuration language: reading and writing ConfigFile nodes
// through the keyword streams.
#include "jrxkit/core/config/ConfigFile.h"

#include "jrxkit/core/config/ConfigEntry.h"

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/VirtualFileSystem.h"

#include <cstring>
#include <memory>

namespace {

enum EConfigKeyword {
    ckStruct = 1,
    ckEndOfStruct,
    ckLoadAnyway,
    ckString,
    ckBool,
    ckFloat,
    ckInt,
    ckAFloat,
    ckAInt,
    ckKey,
    ckGKey,
};

const char* const kConfigKeywordNames[] = {"STRUCT", "END_OF_STRUCT", "LOAD_ANYWAY", "STRING", "BOOL", "FLOAT",
                                           "INT",    "AFLOAT",        "AINT",        "KEY",    "GKEY"};
jrx::SKeywordTable gConfigKeywords(kConfigKeywordNames);

struct STypeKeyword {
    EConfigType type;
    EConfigKeyword keyword;
};
const STypeKeyword kTypeKeywords[] = {
    {cftString, ckString}, {cftFloat, ckFloat}, {cftAFloat, ckAFloat},
    {cftBool, ckBool},     {cftInt, ckInt},     {cftAInt, ckAInt},
};

bool Is(const char* token, EConfigKeyword keyword) { return std::strcmp(token, kConfigKeywordNames[keyword - 1]) == 0; }

EConfigType TypeOfKeyword(const char* token)
{
    for (const STypeKeyword& entry : kTypeKeywords) {
        if (Is(token, entry.keyword)) return entry.type;
    }
    return cftNone;
}

template <typename Stream>
void InstallConfigKeywords(Stream& stream)
{
    gConfigKeywords.Install(stream);
}

// Reads `count` values one by one, stopping at the end of input, so a damaged
// count cannot make the reader allocate ahead of the data.
template <typename T, typename ReadOne>
std::vector<T> ReadValues(int count, ReadOne readOne)
{
    std::vector<T> values;
    for (int i = 0; i < count; ++i) {
        bool failed = false;
        const T value = readOne(&failed);
        if (failed) break;
        values.push_back(value);
    }
    return values;
}

// The value of an entry as read, before the decision to apply it.
struct SReadValue {
    std::string text;
    float floatValue = 0.0f;
    bool boolValue = false;
    int32_t intValue = 0;
    std::vector<float> floats;
    std::vector<int32_t> ints;
};

void ReadValue(jrx::CLoadStream& stream, EConfigType type, SReadValue& value)
{
    switch (type) {
    case cftString: {
        const char* token = stream.ReadString();
        value.text = token ? token : "";
        break;
    }
    case cftFloat: value.floatValue = stream.ReadFloat(); break;
    case cftBool: value.boolValue = stream.ReadBool(); break;
    case cftInt: value.intValue = stream.ReadInt(); break;
    case cftAFloat:
        value.floats = ReadValues<float>(stream.ReadInt(), [&](bool* failed) { return stream.ReadFloat(failed); });
        break;
    case cftAInt:
        value.ints = ReadValues<int32_t>(stream.ReadInt(), [&](bool* failed) { return stream.ReadInt(failed); });
        break;
    default: break;
    }
}

}  // namespace

int ConfigFile::Read(jrx::CLoadStream& stream, int32_t mergeMask)
{
    InstallConfigKeywords(stream);
    return ReadNode(stream, mergeMask);
}

int ConfigFile::ReadNode(jrx::CLoadStream& stream, int32_t mergeMask)
{
    for (;;) {
        const char* token = stream.ReadString();
        if (!token) return 0;
        if (!*token) continue;
        if (Is(token, ckStruct)) {
            const char* read = stream.ReadString();
            const std::string name = read ? read : "";
            ConfigFile* child = FindStruct(name);
            if (!child) child = AppendStruct(name, defaultStorageMask);
            // A structure nested too deep is refused; its content then reads
            // as this node's and ends in the END_OF_STRUCT mismatch.
            if (child) child->ReadNode(stream, mergeMask);
        } else if (Is(token, ckLoadAnyway)) {
            loadAnyway = true;
        } else if (Is(token, ckEndOfStruct)) {
            const char* name = stream.ReadString();
            return name && structName == name ? 0 : -1;
        } else if (Is(token, ckKey) || Is(token, ckGKey)) {
            const int32_t mask = Is(token, ckKey) ? -1 : stream.ReadInt();
            ReadEntry(stream, mergeMask, mask);
        } else {
            return -1;
        }
    }
}

void ConfigFile::ReadEntry(jrx::CLoadStream& stream, int32_t mergeMask, int32_t mask)
{
    const char* read = stream.ReadString();
    const std::string name = read ? read : "";
    read = stream.ReadString();
    const EConfigType type = read ? TypeOfKeyword(read) : cftNone;
    // An unknown type reads no value: the value is taken as the next
    // keyword, which ends the node with -1.
    if (type == cftNone) return;
    SReadValue value;
    ReadValue(stream, type, value);
    const bool apply = mergeMask == 0 || loadAnyway || ((mergeMask & mask) != 0 && Lookup(name, type));
    if (!apply) return;
    bool created = false;
    SEntry* entry = Locate(name, type, true, &created);
    if (!entry) return;
    if (created) entry->storageMask = mask;
    entry->text = std::move(value.text);
    entry->floatValue = value.floatValue;
    entry->boolValue = value.boolValue;
    entry->intValue = value.intValue;
    entry->floats = std::move(value.floats);
    entry->ints = std::move(value.ints);
}

// Reads the STRUCT line that opens a text; with `rename` its name becomes
// this node's, otherwise it must be this node's name. 0 when it matched.
int ConfigFile::ReadHeaderLine(jrx::CLoadStream& stream, bool rename)
{
    const char* token = stream.ReadString();
    // Streams over memory do not consume the "#!TXT#CFG_FILE#" header that
    // Write puts before the STRUCT line, so a written text is skipped here.
    if (token && std::strncmp(token, "#!", 2) == 0) token = stream.ReadString();
    if (!token || !Is(token, ckStruct)) return -1;
    const char* name = stream.ReadString();
    if (!name) return -1;
    if (rename) {
        structName = name;
        return 0;
    }
    return structName == name ? 0 : -1;
}

int ConfigFile::LoadFromString(const char* text, int32_t mergeMask)
{
    std::unique_ptr<jrx::CLoadStream> stream(text ? jrx::CLoadStream::CreateLoadStream(text, 0) : nullptr);
    if (!stream) return -1;
    InstallConfigKeywords(*stream);
    if (ReadHeaderLine(*stream, true) != 0) return -1;
    return ReadNode(*stream, mergeMask);
}

int ConfigFile::ReadFromString(const char* text, int32_t mergeMask)
{
    std::unique_ptr<jrx::CLoadStream> stream(text ? jrx::CLoadStream::CreateLoadStream(text, 0) : nullptr);
    if (!stream) return -1;
    return Read(*stream, mergeMask);
}

int ConfigFile::MergeOwnMasked(const char* text, int32_t mask)
{
    // The text is read into a tree of its own, so nothing it says reaches
    // this one but the values of entries this one allows.
    ConfigFile source;
    source.SetSkipSaveOnDestroy(true);
    const int result = source.LoadFromString(text, 0);
    if (source.structName != structName) return -1;
    TakeOwnMasked(source, mask);
    return result == 0 ? 0 : -1;
}

void ConfigFile::TakeOwnMasked(const ConfigFile& source, int32_t mask)
{
    for (const std::unique_ptr<SEntry>& entry : entries) {
        const SEntry* from = source.FindEntry(entry->name, entry->type);
        if (!from) continue;
        if (entry->type == cftStruct) {
            if (entry->child && from->child) entry->child->TakeOwnMasked(*from->child, mask);
            continue;
        }
        if (entry->storageMask == -1 || (entry->storageMask & mask) == 0) continue;
        entry->text = from->text;
        entry->floatValue = from->floatValue;
        entry->boolValue = from->boolValue;
        entry->intValue = from->intValue;
        entry->floats = from->floats;
        entry->ints = from->ints;
    }
}

// --- files ------------------------------------------------------------------

namespace {

tvk::CVirtualFileSystem* FileSystemOrGlobal(tvk::CVirtualFileSystem* fileSystem)
{
    return fileSystem ? fileSystem : tvk::GetGlobalFileSystem();
}

std::unique_ptr<jrx::CLoadStream> OpenFile(tvk::CVirtualFileSystem* fileSystem, const std::string& fileName)
{
    tvk::CVirtualFileSystem* fs = FileSystemOrGlobal(fileSystem);
    return std::unique_ptr<jrx::CLoadStream>(fs ? jrx::CLoadStream::CreateLoadStream(fs, fileName.c_str()) : nullptr);
}

}  // namespace

int ConfigFile::Open(tvk::CVirtualFileSystem* fileSystem, std::string_view name, int32_t mergeMask,
                     bool saveWhenDestroyed)
{
    const std::string file(name);
    saveOnDestroy = saveWhenDestroyed;
    std::unique_ptr<jrx::CLoadStream> stream = OpenFile(fileSystem, file);
    if (!stream) {
        TVK_REPORT("\"%s\": can't open config file\n", file.c_str());
        return -1;
    }
    InstallConfigKeywords(*stream);
    if (ReadHeaderLine(*stream, false) != 0) return -1;
    fileName = file;
    return ReadNode(*stream, mergeMask);
}

int ConfigFile::LoadFrom(tvk::CVirtualFileSystem* fileSystem, std::string_view name, int32_t mergeMask)
{
    std::unique_ptr<jrx::CLoadStream> stream = OpenFile(fileSystem, std::string(name));
    if (!stream) return -1;
    InstallConfigKeywords(*stream);
    const int result = ReadHeaderLine(*stream, true) == 0 ? ReadNode(*stream, mergeMask) : -1;
    saveOnDestroy = false;
    return result;
}

int ConfigFile::SaveToFile(tvk::CVirtualFileSystem* fileSystem)
{
    tvk::CVirtualFileSystem* fs = FileSystemOrGlobal(fileSystem);
    if (fileName.empty() || !fs) return -1;
    std::unique_ptr<jrx::CSaveStream> stream(jrx::CSaveStream::CreateSaveStream(fs, fileName.c_str(), false, false));
    if (!stream) return -1;
    return Write(*stream);
}

void ConfigFile::SaveOnDestroy()
{
    if (saveOnDestroy && !fileName.empty()) SaveToFile(nullptr);
}

// --- writing ------------------------------------------------------------------

void ConfigFile::WriteEntry(jrx::CSaveStream& stream, const SEntry& entry) const
{
    if (entry.storageMask == -1) {
        stream.WriteKeyword(ckKey);
    } else {
        stream.WriteKeyword(ckGKey);
        stream.WriteInt(entry.storageMask);
    }
    stream.WriteQuoted(entry.name.c_str());
    for (const STypeKeyword& typeKeyword : kTypeKeywords) {
        if (typeKeyword.type == entry.type) stream.WriteKeyword(typeKeyword.keyword);
    }
    switch (entry.type) {
    case cftString: stream.WriteQuoted(entry.text.c_str()); break;
    case cftFloat: stream.WriteFloat(entry.floatValue); break;
    case cftBool: stream.WriteBool(entry.boolValue); break;
    case cftInt: stream.WriteInt(entry.intValue); break;
    case cftAFloat:
        stream.WriteInt(entry.Count());
        stream.WriteFloats(entry.floats.data(), entry.Count());
        break;
    case cftAInt:
        stream.WriteInt(entry.Count());
        stream.WriteInts(entry.ints.data(), entry.Count());
        break;
    default: break;
    }
    stream.EndLine();
}

int ConfigFile::Write(jrx::CSaveStream& stream)
{
    InstallConfigKeywords(stream);
    stream.WriteHeader("CFG_FILE");
    stream.WriteKeyword(ckStruct);
    stream.WriteQuoted(structName.c_str());
    stream.EndLine();
    stream.Indent(4);
    if (loadAnyway) {
        stream.WriteKeyword(ckLoadAnyway);
        stream.EndLine();
    }
    for (const auto& entry : entries) {
        if (entry->type != cftStruct) {
            if ((entry->storageMask & saveMask) != 0) WriteEntry(stream, *entry);
            continue;
        }
        ConfigFile& child = *entry->child;
        if (!saveStructures || !child.saveStructures || child.entries.empty()) continue;
        if (inlineStructures || child.fileName.empty())
            child.Write(stream);
        else
            child.SaveToFile(nullptr);
        InstallConfigKeywords(stream);
    }
    stream.Indent(-4);
    stream.WriteKeyword(ckEndOfStruct);
    stream.WriteQuoted(structName.c_str());
    stream.EndLine();
    return 0;
}
