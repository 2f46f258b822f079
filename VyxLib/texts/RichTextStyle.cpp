#include "VyxLib/texts/RichTextStyle.h"

int32_t GroundMaterialBit(uint16_t materialCode)
{
    const int code = materialCode & 0x7FFF;
    return code >= 1 && code <= 12 ? int32_t(1) << (code + 4) : 0;
}
