#pragma once
// The name and caption of a binding or binding group. The name identifies it
// ("quickLoad"); the caption is the text of descriptions and defaults to the
// name.
#include "tvk/strings/String.h"

struct SBindingNames {
    // The caption becomes `newCaption`, or the name when that is null or
    // empty. Null texts are the empty text.
    void Set(const char* newName, const char* newCaption)
    {
        name = newName;
        caption = newCaption && *newCaption ? newCaption : newName;
    }

    tvk::CString name;
    tvk::CString caption;
};
