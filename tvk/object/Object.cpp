#include "tvk/object/Object.h"

#include "tvk/report/LogFacility.h"

namespace tvk {
namespace {

uint32_t nextId = 0;
uint32_t liveCount = 0;

CObject* CreateObject()
{
    return new CObject;
}

}  // namespace

// Constant-initialised, so records of any translation unit may register
// before this one's dynamic initialisation.
const CClassRecord* CClassRecord::listHead = nullptr;
uint32_t CClassRecord::listGuard = 0;

CClassRecord::CClassRecord(const char* name, int32_t objectSize, Factory factory, const CClassRecord* parent)
    : name(name), objectSize(objectSize), factory(factory), parent(parent), next(nullptr)
{
    if (listGuard == kListGuard)
        next = listHead;
    else
        listGuard = kListGuard;
    listHead = this;
}

bool CClassRecord::IsKindOf(const CClassRecord& other) const
{
    for (const CClassRecord* record = this; record; record = record->parent)
        if (record == &other)
            return true;
    return false;
}

const CClassRecord CObject::classRecord("CObject", static_cast<int32_t>(sizeof(CObject)), CreateObject, nullptr);

CObject::CObject() : id(nextId++)
{
    ++liveCount;
}

CObject::~CObject()
{
    if (liveCount == 0) {
        TVK_REPORT("ErrorDestruction");
        return;
    }
    --liveCount;
}

const CClassRecord* CObject::GetClassRecord() const
{
    return &classRecord;
}

const char* CObject::GetClassName() const
{
    return GetClassRecord()->name;
}

int32_t CObject::GetObjectSize() const
{
    return GetClassRecord()->objectSize;
}

uint32_t CObject::GetNextId()
{
    return nextId;
}

uint32_t CObject::GetLiveCount()
{
    return liveCount;
}

}  // namespace tvk
