#pragma once
// CBasicBinding: the base of bindings, the descriptions of one input event
// that triggers an action (KeyBinding.h, MouseBinding.h). A binding is a
// command target, so a binding group (BindingGroup.h) links it into a
// command-target tree; plain bindings handle no event, the functor bindings
// of the game shell act on the events that match them. A binding owns no
// other object. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "VyxLib/bindings/BindingModifiers.h"
#include "VyxLib/bindings/BindingNames.h"
#include "VyxLib/objects/CmdTarget.h"

class CBasicBinding : public CCmdTarget {
public:
    // Empty name and caption.
    CBasicBinding() = default;
    // Copies name and caption; the copy is linked to no parent.
    CBasicBinding(const CBasicBinding& other) : CCmdTarget(), names(other.names) {}
    CBasicBinding& operator=(const CBasicBinding&) = delete;

    // "CBasicBinding"; kind of "CBasicBinding".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;

    // A new, unlinked copy.
    virtual std::unique_ptr<CBasicBinding> Clone() const = 0;
    // Appends the binding's description to `text` (nothing here); answers
    // `text`.
    virtual tvk::CHappyString& Describe(tvk::CHappyString& text) const;

    // The name; the caption is `caption`, or the name when that is null or
    // empty.
    void SetNames(const char* name, const char* caption) { names.Set(name, caption); }
    const tvk::CString& GetName() const { return names.name; }
    const tvk::CString& GetCaption() const { return names.caption; }

protected:
    // Appends the caption, ": ", each condition's description, "<name>" of
    // `code` when it is not 0, then `suffix`.
    tvk::CHappyString& DescribeEvent(tvk::CHappyString& text,
                                     std::initializer_list<const CBindingModifiers*> conditions, int32_t code,
                                     const char* suffix) const;

private:
    SBindingNames names;
};
