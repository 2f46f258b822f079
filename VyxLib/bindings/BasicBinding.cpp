/*
 * Supplies the class identity of bindings and the shared text builder that derived bindings use to
 * describe their event.
 */
#include "VyxLib/bindings/BasicBinding.h"

const char* CBasicBinding::GetClassName() const { return "CBasicBinding"; }

bool CBasicBinding::IsKindOf(const char* name) const { return IsNameInList(name, {"CBasicBinding"}); }

tvk::CHappyString& CBasicBinding::Describe(tvk::CHappyString& text) const { return text; }

tvk::CHappyString& CBasicBinding::DescribeEvent(tvk::CHappyString& text,
                                                std::initializer_list<const CBindingModifiers*> conditions,
                                                int32_t code, const char* suffix) const
{
    // A caption "Save", one condition on key A and a code for key B give "Save: <A><B>" followed
    // by the suffix.
    text.AppendCStr(GetCaption().CStr());
    text.AppendCStr(": ");
    for (const CBindingModifiers* condition : conditions) condition->Describe(text);
    if (code != 0) AppendKeyName(text, code);
    text.AppendCStr(suffix);
    return text;
}
