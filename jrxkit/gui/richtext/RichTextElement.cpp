/*
 * Keeps an element's characters and their count in step, and gives the default answers to tree
 * queries for elements without children.
 */
#include "jrxkit/gui/richtext/RichTextElement.h"

#include "jrxkit/core/fonts/TextRenderer.h"

tvk::CWString CRichTextElement::GetText() const
{
    tvk::CWString copy;
    const std::u16string_view units = Units();
    if (!units.empty()) copy.AssignN(units.data(), units.size());
    return copy;
}

void CRichTextElement::SetUnits(const char16_t* units, int count)
{
    text.clear();
    if (units && count > 0) text.assign(units, size_t(count));
    textLength = int(text.size());
}

void CRichTextElement::SetUnits(std::u16string units)
{
    text = std::move(units);
    // Read from the member, because the parameter has just been moved from.
    textLength = int(text.size());
}

const CRichTextElement* CRichTextElement::GetPreviousElement(int) const { return nullptr; }

const CRichTextElement* CRichTextElement::FindProperties(const tvk::CWString&) const { return nullptr; }

int CRichTextElement::LineHeight() const { return renderer ? renderer->GetLineHeight(style.font) : 0; }

void AppendWidened(std::u16string& out, const std::string& narrow)
{
    // The cast stops bytes above 0x7F from sign-extending where char is signed: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (const char byte : narrow) out.push_back(char16_t(static_cast<unsigned char>(byte)));
}
