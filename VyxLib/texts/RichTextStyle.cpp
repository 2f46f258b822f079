/*
 * Widens style pieces byte by byte onto wide texts and turns a ground material code into its bit.
 */
#include "VyxLib/texts/RichTextStyle.h"

// Mark-up is ASCII: each byte is its own UTF-16 unit.
void AppendRichTextPiece(std::u16string& text, const tvk::CHappyString& piece)
{
    for (const char* c = piece.CStr(); c && *c; ++c) text.push_back(char16_t(static_cast<unsigned char>(*c)));
}

void AppendRichTextPiece(tvk::CWString& text, const tvk::CHappyString& piece)
{
    for (const char* c = piece.CStr(); c && *c; ++c) text.AppendChar(char16_t(static_cast<unsigned char>(*c)));
}

int32_t GroundMaterialBit(uint16_t materialCode)
{
    // Drops bit 15: 0x8003 counts as code 3 and gives 128.
    const int code = materialCode & 0x7FFF;
    return code >= 1 && code <= 12 ? int32_t(1) << (code + 4) : 0;
}
