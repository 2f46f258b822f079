#pragma once
// The cursor manager's base: named cursors that are models drawn by the
// engine. Its interface is what the GUI window manager uses; the mouse
// cursor manager (CCursor) replaces every operation with system cursors.
// Main thread only.
#include <vector>

#include "jrxkit/gui/manager/CursorList.h"
#include "tvk/strings/String.h"

namespace jrx {
class CBasicModel;
class ModelManager;
}  // namespace jrx

class CSoftCursor {
public:
    struct SSoftCursor {
        tvk::CString file;
        jrx::CBasicModel* model = nullptr;
        tvk::CString name;
    };

    // `models` (borrowed, may be null) loads the soft cursors' models.
    explicit CSoftCursor(jrx::ModelManager* models = nullptr) : models(models) {}
    // Releases every model.
    virtual ~CSoftCursor();
    CSoftCursor(const CSoftCursor&) = delete;
    CSoftCursor& operator=(const CSoftCursor&) = delete;

    // Loads `file` as a shared model and appends {file, model, name}; the
    // new index, or -1 when the model cannot be loaded.
    virtual int AddCursor(const char* file, const char* name);
    // Makes FindCursor's result current; the previous current index.
    virtual int SetCursor(const char* name);
    // No cursor is current any more.
    virtual void ResetCursor();
    // The first cursor named exactly `name`; with no name (null or empty)
    // the first with a name; -1 when none.
    virtual int FindCursor(const char* name) const;

    // The list the window manager read from the cursor list file.
    std::vector<SSubCursor>& GetDefinitions() { return definitions; }
    int GetCurrentSoftCursor() const { return currentSoft; }
    int GetSoftCursorCount() const { return int(softCursors.size()); }

protected:
    std::vector<SSubCursor> definitions;

private:
    int currentSoft = -1;
    std::vector<SSoftCursor> softCursors;
    jrx::ModelManager* models;
};
