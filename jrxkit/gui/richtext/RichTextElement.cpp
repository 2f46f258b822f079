#include "jrxkit/gui/richtext/RichTextElement.h"

#include "jrxkit/core/fonts/TextRenderer.h"

void CRichTextElement::SetText(const char16_t* units, int count)
{
    text.AssignN(units, count > 0 ? size_t(count) : 0);
    textLength = count > 0 ? count : 0;
}

const CRichTextElement* CRichTextElement::GetPreviousElement(int) const { return nullptr; }

const CRichTextElement* CRichTextElement::FindProperties(const tvk::CWString&) const { return nullptr; }

int CRichTextElement::LineHeight() const { return renderer ? renderer->GetLineHeight(style.font) : 0; }

void AppendWidened(std::u16string& out, const std::string& narrow)
{
    for (const char byte : narrow) out.push_back(char16_t(static_cast<unsigned char>(byte)));
}
