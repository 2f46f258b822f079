#pragma once
// CRootControlBinding: the root of the shell's input bindings, owned by the
// basic window manager. While it exists it is the process-wide root,
// reached through GetRootControlBinding; otherwise a plain CControlBinding
// (it answers that class name). At most one active group hangs below it.
#include <memory>

#include "VyxLib/bindings/ControlBinding.h"

class CRootControlBinding : public CControlBinding {
public:
    // Becomes the process-wide root.
    CRootControlBinding();
    // Stops being the root (when it still is).
    ~CRootControlBinding() override;
    CRootControlBinding(const CRootControlBinding&) = delete;
    CRootControlBinding& operator=(const CRootControlBinding&) = delete;

    // Makes `group` the single active group: the group active before is
    // taken out of the root and deleted with it (the root owned it), then
    // `group` is added and linked. True when it was added; false for null.
    bool SetActiveGroup(std::unique_ptr<CBindingGroup> group);
    CBindingGroup* GetActiveGroup() const { return activeGroup; }

private:
    CBindingGroup* activeGroup = nullptr;
};

// The root control binding, or null while none exists.
CRootControlBinding* GetRootControlBinding();
