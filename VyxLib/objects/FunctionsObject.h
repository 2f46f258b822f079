#pragma once
// CFunctionsObject: the function component of the object model. Other code
// asks and calls an object's functions by name; the base holds no function
// of its own and finds them among its sub-components (ComponentTree.h) in
// link order. Components that hold functions override FindFunction.
//
// Change announcements travel up the owners (ForwardFunctionsChanged).
// Destroying a component takes it from its owner, which announces
// FunctionsChanged when the component, through its sub-components, had
// functions (HasAny(1)). Main thread only.
#include <cstdint>
#include <memory>

#include "VyxLib/objects/ClassIdentity.h"
#include "VyxLib/objects/ComponentTree.h"

// The visitor of a listing belongs to the components that hold functions.
class CFunctionVisitor;

// One function of an object, made for one request and deleted after it.
class CObjectFunction {
public:
    virtual ~CObjectFunction() = default;
    // Whether the function can be called now.
    virtual bool Query() = 0;
    // The function's on/off state, for functions that switch something.
    virtual bool QueryState() = 0;
    virtual void Invoke() = 0;
};

class CFunctionsObject : public CClassIdentity, public TComponentTree<CFunctionsObject> {
public:
    CFunctionsObject() = default;
    // "CFunctionsObject"; no kind-of name.
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    virtual ~CFunctionsObject();

    // Whether the object has functions; `flag` is passed down to the
    // sub-components, one of which must answer true here.
    virtual bool HasAny(int flag) const;
    // Passes `visitor` to every sub-component; answers it.
    virtual CFunctionVisitor* EnumerateFunctions(CFunctionVisitor* visitor);
    // The named function's Query, resp. QueryState; false when no component
    // holds the function.
    virtual bool QueryFunction(const char* name);
    virtual bool QueryFunctionState(const char* name);
    // Invokes the named function: 0, or -1 when no component holds it.
    virtual int32_t CallFunction(const char* name);
    // OnFunctionsChanged, then the owner's ForwardFunctionsChanged.
    virtual void FunctionsChanged();
    virtual void OnFunctionsChanged();
    // Passed on to the owner; nothing at the top.
    virtual void ForwardFunctionsChanged(CFunctionsObject* object);
    // The first function a sub-component makes for `name`, or null.
    virtual std::unique_ptr<CObjectFunction> FindFunction(const char* name);
};
