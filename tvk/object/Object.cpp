#include "tvk/object/Object.h"

#include <atomic>

#include "tvk/report/LogFacility.h"

namespace tvk {
namespace {

// Objects are made and destroyed on the worker threads too (streams, digests);
// a lost update of the live count could end the program with a false
// "ErrorDestruction", so both counters are atomic.
std::atomic<uint32_t> nextId{0};
std::atomic<uint32_t> liveCount{0};

CObject* CreateObject() { return new CObject; }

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
        if (record == &other) return true;
    return false;
}

const CClassRecord CObject::classRecord("CObject", static_cast<int32_t>(sizeof(CObject)), CreateObject, nullptr);

CObject::CObject() : id(nextId.fetch_add(1, std::memory_order_relaxed))
{
    liveCount.fetch_add(1, std::memory_order_relaxed);
}

CObject::~CObject()
{
    uint32_t live = liveCount.load(std::memory_order_relaxed);
    do {
        if (live == 0) {
            TVK_REPORT("ErrorDestruction");
            return;
        }
    } while (!liveCount.compare_exchange_weak(live, live - 1, std::memory_order_relaxed));
}

const CClassRecord* CObject::GetClassRecord() const { return &classRecord; }

const char* CObject::GetClassName() const { return GetClassRecord()->name; }

int32_t CObject::GetObjectSize() const { return GetClassRecord()->objectSize; }

uint32_t CObject::GetNextId() { return nextId.load(std::memory_order_relaxed); }

uint32_t CObject::GetLiveCount() { return liveCount.load(std::memory_order_relaxed); }

}  // namespace tvk
