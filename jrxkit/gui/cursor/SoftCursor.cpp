/*
 * Keeps models loaded through the borrowed manager in a list and tracks the current one by index,
 * -1 for none; lookups scan in the order of adding, so the earlier of two equal names wins.
 */
#include "jrxkit/gui/cursor/SoftCursor.h"

#include "jrxkit/core/models/ModelManager.h"

CSoftCursor::~CSoftCursor()
{
    for (SSoftCursor& cursor : softCursors)
        if (models && cursor.model) models->ReleaseModel(cursor.model, true);
}

int CSoftCursor::AddCursor(const char* file, const char* name)
{
    jrx::CBasicModel* model = models && file ? models->LoadModel(file, true) : nullptr;
    if (!model) return -1;
    softCursors.push_back({tvk::CString(file), model, tvk::CString(name ? name : "")});
    return int(softCursors.size()) - 1;
}

int CSoftCursor::SetCursor(const char* name)
{
    const int previous = currentSoft;
    // A name that is not found stores -1, so the call also clears the current cursor.
    currentSoft = FindCursor(name);
    return previous;
}

void CSoftCursor::ResetCursor() { currentSoft = -1; }

int CSoftCursor::FindCursor(const char* name) const
{
    const bool any = !name || !*name;
    for (size_t i = 0; i < softCursors.size(); ++i) {
        const tvk::CString& own = softCursors[i].name;
        if (any ? own.CStr()[0] != '\0' : own == name) return int(i);
    }
    return -1;
}
