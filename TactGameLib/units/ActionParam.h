#pragma once
// The parameter record of a plan step's action (the CActionParam family).
// Each object belongs to exactly one step and is deleted with it. Every
// object, copies included, takes a new `id` from the class-wide counter
// `lastId` (100 at start; saved and restored with the battle).
#include <cstddef>
#include <cstdint>

class CActionParam {
public:
    enum EType : int32_t { kAttack = 1, kEquip = 2, kUseDoor = 3, kFall = 4, kSimple = 5 };

    virtual ~CActionParam() = default;
    // The size of the object's own class.
    virtual size_t GetSize() const = 0;

    static inline int32_t lastId = 100;

    int32_t id;
    int32_t type;

protected:
    explicit CActionParam(EType paramType) : id(lastId++), type(paramType) {}
    CActionParam(const CActionParam& other) : id(lastId++), type(other.type) {}
    CActionParam& operator=(const CActionParam&) = delete;
};
