/*
 * Routes the free clipboard functions through one replaceable pointer. SetClipboard keeps that
 * pointer from becoming null, so the functions call through it unchecked.
 */
#include "jrxkit/gui/system/Clipboard.h"

#include "platform/window/Clipboard.h"

namespace {

CSystemClipboard gSystemClipboard;
IClipboard* gClipboard = &gSystemClipboard;

}  // namespace

bool CSystemClipboard::SetText(const std::u16string& text) { return plat::SetClipboardText(text); }

bool CSystemClipboard::GetText(std::u16string& text) { return plat::GetClipboardText(text); }

bool CMemoryClipboard::SetText(const std::u16string& value)
{
    if (!available) return false;
    text = value;
    return true;
}

bool CMemoryClipboard::GetText(std::u16string& value)
{
    // An unavailable clipboard also empties the caller's string, so no old content is taken for
    // clipboard text.
    value = available ? text : std::u16string();
    return available;
}

IClipboard* SetClipboard(IClipboard* clipboard)
{
    IClipboard* previous = gClipboard;
    gClipboard = clipboard ? clipboard : &gSystemClipboard;
    return previous;
}

bool SetClipboardText(const tvk::CWString& text) { return gClipboard->SetText(text.CStr()); }

bool SetClipboardText(const tvk::CString& text)
{
    std::u16string wide;
    // Without the cast through unsigned char, a byte such as 0xE9 would widen to 0xFFE9 where char
    // is signed.
    for (const char* c = text.CStr(); *c; ++c) wide.push_back(char16_t(static_cast<unsigned char>(*c)));
    return gClipboard->SetText(wide);
}

tvk::CWString GetClipboardText()
{
    std::u16string text;
    gClipboard->GetText(text);
    // The text ends at its first zero unit, as the wide string holds it.
    return tvk::CWString(text.c_str());
}
