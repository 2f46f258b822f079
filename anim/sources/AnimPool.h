#pragma once
// The named animations a skeleton type shares among its subjects, with
// reference counts: a loaded animation enters with one reference, every
// further holder takes one and gives it back with Release; the last release
// deletes it.
#include <vector>

#include "tvk/strings/String.h"

class CStdAnimType;
class CNamedAnimSource;
class CSkeletonType;

class CAnimPool {
public:
    // `owner` is not owned; its skeleton is the one animations load for.
    explicit CAnimPool(CSkeletonType* owner) : owner(owner) {}
    // The animations themselves are released by their holders.
    virtual ~CAnimPool() = default;
    CAnimPool(const CAnimPool&) = delete;
    CAnimPool& operator=(const CAnimPool&) = delete;

    // Appends `animation` with one more reference.
    void Add(CNamedAnimSource* animation);
    // One more reference and `animation` when it is pooled, else null.
    CNamedAnimSource* AddRefIfPresent(CNamedAnimSource* animation);
    bool Contains(const CNamedAnimSource* animation) const;
    // Drops the holder's reference and clears `*holder`; the last reference
    // deletes the animation. An animation not in the pool changes nothing.
    void Release(CNamedAnimSource** holder);
    // The pooled animation called `name` with one more reference; else,
    // with `load`, the animation read from folder + name (an ANIMATION
    // record, or a skeleton export with tracks), entered with one
    // reference. Null when absent, when the file cannot be read or holds
    // another record, and for names that are absolute, carry a drive prefix
    // or a ".." component.
    CNamedAnimSource* GetAnimation(const tvk::CString& name, const CStdAnimType* node, bool load);
    // The memory report of every pooled animation, formatted.
    tvk::CString ReportMemory() const;

    void SetFolder(const tvk::CString& path) { folder = path; }
    const tvk::CString& GetFolder() const { return folder; }
    int GetCount() const { return static_cast<int>(animations.size()); }
    CNamedAnimSource* GetAt(int index) const { return animations[static_cast<size_t>(index)]; }

private:
    CNamedAnimSource* Load(const tvk::CString& name, const CStdAnimType* node);

    std::vector<CNamedAnimSource*> animations;  // deleted by the last Release
    CSkeletonType* owner;
    tvk::CString folder;
};
