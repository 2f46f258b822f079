#pragma once
// The loaded skeleton types by key (the relative path of the type file,
// with extension, compared without regard to ASCII letter case), with
// reference counts. With freeUnused false every loaded type keeps one extra
// reference, so releases never free it; with true the last release frees
// it. Main thread only.
#include <memory>
#include <vector>

#include "tvk/strings/String.h"

class CSkeletonType;

namespace jrx {
class CLoadStream;
}

class CSkeletonTypeRegistry {
public:
    explicit CSkeletonTypeRegistry(bool freeUnused);
    // Deletes the types still loaded.
    virtual ~CSkeletonTypeRegistry();
    CSkeletonTypeRegistry(const CSkeletonTypeRegistry&) = delete;
    CSkeletonTypeRegistry& operator=(const CSkeletonTypeRegistry&) = delete;

    // A new type by the stream's first token: "SKELETON_TYPE" or a
    // registered kind name; null otherwise. The token is consumed.
    virtual CSkeletonType* CreateFromStream(jrx::CLoadStream& stream);

    // `path`, with "/" appended unless it is empty or ends in a separator.
    void SetFolder(const char* path);
    const tvk::CString& GetFolder() const { return folder; }
    // The type of `key` with one more reference; else with `load` the type
    // read from folder + key. Null when absent, unreadable, of an unknown
    // kind, or when the key is not a relative path inside the folder.
    CSkeletonType* GetSkeletonType(const tvk::CString& key, bool load);
    // One more reference and `type` when it is registered, else null.
    CSkeletonType* AddRef(CSkeletonType* type);
    // Drops the holder's reference and clears `*holder` (a type that is not
    // registered changes nothing); with freeUnused the last one frees it.
    void Release(CSkeletonType** holder);
    int GetCount() const { return static_cast<int>(types.size()); }

private:
    CSkeletonType* Load(const tvk::CString& key);

    std::vector<std::unique_ptr<CSkeletonType>> types;
    tvk::CString folder;
    bool freeUnused;
};
