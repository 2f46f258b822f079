/*
 * Loads skeleton types from files and shares them by key through reference counts. GetSkeletonType
 * searches the list first and only then reads folder plus key; Load picks the class through
 * CreateFromStream, lets the object read the rest of the stream, and lists it only on success.
 * AddRef and Release find a type by its address in that list, so a type still loading or already
 * taken out is not found.
 */
#include "anim/types/SkeletonTypeRegistry.h"

#include <algorithm>

#include "anim/io/RelativePath.h"
#include "anim/types/SkeletonType.h"
#include "anim/types/SkeletonTypeFactory.h"
#include "anim/types/SkeletonTypeKeywords.h"
#include "jrxkit/core/streams/LoadStream.h"

CSkeletonTypeRegistry::CSkeletonTypeRegistry(bool freeUnusedFlag) : freeUnused(freeUnusedFlag) {}

CSkeletonTypeRegistry::~CSkeletonTypeRegistry()
{
    // Also with freeUnused: a type nobody released would otherwise be lost.
    // Taken out of the list first: frame sets inside the trees give their
    // type references back while the types go.
    std::vector<std::unique_ptr<CSkeletonType>> doomed;
    doomed.swap(types);
    // The trees of all types go before the first type is deleted. A Release they make meets the
    // empty list and returns at once.
    for (auto& type : doomed) type->ClearAnimTypes();
}

void CSkeletonTypeRegistry::SetFolder(const char* path)
{
    folder.Assign(path);
    const size_t length = folder.GetLength();
    if (length > 0 && !ZYMO::IsPathSeparator(folder.CStr()[length - 1])) folder.AppendCStr("/");
}

CSkeletonType* CSkeletonTypeRegistry::CreateFromStream(jrx::CLoadStream& stream)
{
    skeleton_type::gKeywords.Install(stream);
    if (stream.ReadKeyword() == skeleton_type::kSkeletonType) return new CSkeletonType;
    // The token was not the plain keyword: pushed back, it is read again as text, such as
    // HUMANOID_SKELETON_TYPE, and looked up as a kind name.
    stream.UnreadToken();
    const char* kind = stream.ReadString();
    if (!kind || !*kind) return nullptr;
    const SSkeletonTypeFactoryEntry* entry = FindSkeletonTypeFactory(kind);
    return entry ? entry->factory() : nullptr;
}

CSkeletonType* CSkeletonTypeRegistry::GetSkeletonType(const tvk::CString& key, bool load)
{
    for (const auto& type : types)
        if (type->registryKey.EqualsNoCase(key)) {
            ++type->refCount;
            return type.get();
        }
    if (!load || !ZYMO::IsRelativePath(key.CStr())) return nullptr;
    return Load(key);
}

CSkeletonType* CSkeletonTypeRegistry::Load(const tvk::CString& key)
{
    tvk::CString path(folder);
    path.AppendString(key);
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(nullptr, path));
    if (!stream) return nullptr;
    std::unique_ptr<CSkeletonType> type(CreateFromStream(*stream));
    if (!type) return nullptr;
    type->SetSystemFolder(folder);
    if (type->Load(*stream) != 0) return nullptr;
    type->registryKey = key;
    // One reference is the caller's. The second, added when freeUnused is false, has no holder, so
    // the count stays above 0 once the callers have released theirs.
    type->refCount += freeUnused ? 1 : 2;
    types.push_back(std::move(type));
    return types.back().get();
}

CSkeletonType* CSkeletonTypeRegistry::AddRef(CSkeletonType* type)
{
    const auto it = std::find_if(types.begin(), types.end(), [type](const auto& t) { return t.get() == type; });
    if (it == types.end()) return nullptr;
    ++type->refCount;
    return type;
}

void CSkeletonTypeRegistry::Release(CSkeletonType** holder)
{
    CSkeletonType* type = *holder;
    const auto it = std::find_if(types.begin(), types.end(), [type](const auto& t) { return t.get() == type; });
    if (it == types.end()) return;
    *holder = nullptr;
    if (--type->refCount > 0) return;
    // Out of the list before it goes: its trees may release it again.
    std::unique_ptr<CSkeletonType> doomed = std::move(*it);
    types.erase(it);
}
