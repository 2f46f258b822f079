#pragma once
// Run-time class records and the root class of the base library's
// registered classes (file systems, the digest, the streams).
#include <cstdint>

namespace tvk {

class CObject;

// One static record per registered class. Records register themselves at
// static initialisation and are never removed.
class CClassRecord {
public:
    using Factory = CObject* (*)();

    // Pushes the record on the global list; a list whose guard word is not
    // kListGuard is abandoned and a new one starts with this record.
    CClassRecord(const char* name, int32_t objectSize, Factory factory, const CClassRecord* parent);

    // A new default instance (owned by the caller), or null for classes
    // without a factory.
    CObject* Create() const { return factory ? factory() : nullptr; }

    // True when this class is `other` or derives from it.
    bool IsKindOf(const CClassRecord& other) const;

    const char* name;
    int32_t objectSize;
    Factory factory;
    const CClassRecord* parent;  // null only for "CObject"
    const CClassRecord* next;

    static constexpr uint32_t kListGuard = 123456789;
    // The global list: the head counts only while listGuard equals kListGuard.
    static const CClassRecord* listHead;
    static uint32_t listGuard;
};

class CObject {
public:
    CObject();
    // One live object less; destroying more objects than were constructed
    // is the fatal "ErrorDestruction" report (the count stays 0).
    virtual ~CObject();

    virtual const CClassRecord* GetClassRecord() const;
    virtual const char* GetClassName() const;
    virtual int32_t GetObjectSize() const;

    // The value of the id counter when this object was constructed.
    uint32_t GetId() const { return id; }

    // Both counters are kept atomically; objects live on any thread.
    static uint32_t GetNextId();
    static uint32_t GetLiveCount();

    static const CClassRecord classRecord;

private:
    uint32_t id;
};

}  // namespace tvk

// Inside a registered class: answers the record operations with the class's record.
#define TVK_DECLARE_CLASS()                       \
public:                                           \
    static const ::tvk::CClassRecord classRecord; \
    const ::tvk::CClassRecord* GetClassRecord() const override { return &classRecord; }

// In the class's .cpp: its record, with its parent class and its factory
// (a function returning a new `tvk::CObject*`, or nullptr for none).
#define TVK_IMPLEMENT_CLASS(Class, Name, Parent, factory)                                            \
    const ::tvk::CClassRecord Class::classRecord(Name, static_cast<int32_t>(sizeof(Class)), factory, \
                                                 &Parent::classRecord)
