#include "jrxkit/gui/richtext/RichTextElement.h"

#include "jrxkit/core/fonts/TextRenderer.h"

tvk::CWString CRichTextElement::GetText() const
{
    tvk::CWString copy;
    if (text.GetText() && textLength > 0) copy.AssignN(text.GetText(), size_t(textLength));
    return copy;
}

const CRichTextElement* CRichTextElement::GetPreviousElement(int) const { return nullptr; }

const CRichTextElement* CRichTextElement::FindProperties(const tvk::CWString&) const { return nullptr; }

int CRichTextElement::LineHeight() const { return renderer ? renderer->GetLineHeight(style.font) : 0; }

void AppendWidened(std::u16string& out, const std::string& narrow)
{
    for (const char byte : narrow) out.push_back(char16_t(static_cast<unsigned char>(byte)));
}
