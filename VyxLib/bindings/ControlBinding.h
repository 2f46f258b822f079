#pragma once
// CControlBinding: a binding group that stands for a controller. It names
// the class of the controller its bindings act on and can be, or hold, the
// target object that the functor bindings below it look for by class name.
// Control groups are also the groups FindGroup finds by name. The root of
// the shell's bindings and the tactical control group are control groups.
#include "VyxLib/bindings/BindingGroup.h"

class CControlBinding : public CBindingGroup {
public:
    // Null texts are empty; the caption defaults to the name. No target.
    explicit CControlBinding(const char* controllerClassName = nullptr, const char* name = nullptr,
                             const char* caption = nullptr);
    // A deep group copy with the controller class name; no target object.
    CControlBinding(const CControlBinding& other);

    // "CControlBinding"; kind of "CControlBinding", "CBindingGroup".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    std::unique_ptr<CBindingGroup> Clone() const override;
    // For a given class: the target object when it is set and of that kind,
    // else this group when it is of that kind, else (and for a null class)
    // the parent group's FindTarget; null without a parent group.
    CCmdTarget* FindTarget(const char* className) override;
    // This group when its name is `name`, else CBindingGroup::FindGroup.
    CControlBinding* FindGroup(const char* name) override;
    // Builds the group's bindings; nothing here.
    virtual void CreateBindings();

    const tvk::CString& GetControllerClassName() const { return controllerClassName; }
    void SetControllerClassName(const char* className) { controllerClassName = className; }
    CCmdTarget* GetTargetObject() const { return targetObject; }
    // Not owned; null for none.
    void SetTargetObject(CCmdTarget* target) { targetObject = target; }

private:
    tvk::CString controllerClassName;
    CCmdTarget* targetObject = nullptr;
};
