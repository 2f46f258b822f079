#pragma once
// CMessageData: a message of the object model, posted about a sender
// through the message manager (MessageManager.h). A plain value: copies
// carry every field. The name points at constant text the poster keeps.
#include <cstdint>

#include "VyxLib/objects/ClassIdentity.h"

class CMessagesObject;

// Message ids and the names posted with them.
enum EObjectMessage : int32_t {
    omDestroyed = 1,          // "OM_DESTROYED": a watched sender is being destroyed
    omPropertiesChanged = 4,  // "OM_PROPERTIES_CHANGED"
    omPropertyChanged = 5,    // "OM_PROPERTY_CHANGED", the property name in textValue
    omFunctionsChanged = 6,   // "OM_FUNCTIONS_CHANGED"
};

class CMessageData : public CClassIdentity {
public:
    CMessageData() = default;
    CMessageData(const CMessageData&) = default;
    CMessageData& operator=(const CMessageData&) = default;
    virtual ~CMessageData() = default;

    // "CMessageData"; no kind-of name.
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    // A new copy; the caller owns it.
    virtual CMessageData* Clone() const;
    // Index 0 the first integer, any other the second.
    virtual int32_t GetInt(int index) const { return intValues[index == 0 ? 0 : 1]; }
    virtual float GetFloat() const { return floatValue; }
    virtual const tvk::CString& GetText() const { return textValue; }
    virtual void* GetPointer() const { return pointerValue; }
    virtual int GetIntCount() const { return 2; }
    virtual int GetFloatCount() const { return 1; }
    virtual int GetTextCount() const { return 1; }
    virtual int GetPointerCount() const { return 1; }

    int32_t id = -1;
    const char* name = nullptr;
    CMessagesObject* sender = nullptr;
    // The first child, resp. parent, that took the message when it was
    // offered to children, resp. parents; set once.
    CMessagesObject* childHandler = nullptr;
    CMessagesObject* parentHandler = nullptr;
    int32_t intValues[2] = {0, 0};
    float floatValue = 0;
    tvk::CString textValue;
    void* pointerValue = nullptr;
};
