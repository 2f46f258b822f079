#pragma once
// An animation source with a name, the file it came from and a reference
// count: the member of the family that animation pools share.
#include <cstdint>

#include "anim/sources/AnimSource.h"
#include "tvk/strings/String.h"

class CNamedAnimSource : public CAnimSource {
public:
    CNamedAnimSource() = default;
    int GetKind() const override { return kNamed; }
    bool IsKindOf(int kind) const override { return kind == kNamed || kind == kBase; }

    // Reads the source from `path` through the global file system: -1 when it
    // cannot be opened, else fileName = path and the result of Read.
    int LoadFromFile(const tvk::CString& path);
    void SetName(const tvk::CString& text) { name = text; }

    tvk::CString name;      // the pool key
    tvk::CString fileName;  // the file it was read from
    int32_t refCount = 0;   // holders through the pool
};
