/*
 * Turns a file mask into expression text, adds the closing "$", and compiles that text in lower
 * and upper case. Compile must succeed before Matches can return true, and both forms are kept or
 * neither is.
 */
#include "tvk/vfs/NameMask.h"

#include <cstring>
#include <new>

namespace tvk {

namespace {

SNameMask* CompileOne(const char* text, bool upper)
{
    SNameMask* mask = new (std::nothrow) SNameMask;
    if (!mask) return nullptr;
    size_t i = 0;
    for (; text[i]; ++i) {
        const char c = text[i];
        mask->text[i] = upper ? (c >= 'a' && c <= 'z' ? c - 32 : c) : (c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    mask->text[i] = 0;
    // After a failed regcomp there is no compiled form to hand to regfree, so only the memory
    // goes.
    if (regcomp(&mask->compiled, mask->text, REG_NOSUB) != 0) {
        delete mask;
        return nullptr;
    }
    return mask;
}

void FreeOne(SNameMask*& mask)
{
    if (!mask) return;
    regfree(&mask->compiled);
    delete mask;
    mask = nullptr;
}

}  // namespace

bool MaskToRegexText(const char* mask, char* out, int capacity)
{
    int n = 0;
    for (const char* p = mask ? mask : ""; *p; ++p) {
        const char* piece = *p == '*' ? ".*" : *p == '.' ? "\\." : nullptr;
        const int length = piece ? 2 : 1;
        if (n + length > capacity - 1) return false;
        if (piece) {
            out[n++] = piece[0];
            out[n++] = piece[1];
        } else {
            out[n++] = *p;
        }
    }
    out[n] = 0;
    return true;
}

bool SMaskPair::Compile(const char* mask)
{
    Free();
    char text[kMaskTextCapacity];
    // One character less than the array holds, which leaves room for the "$". CompileOne copies
    // without a bound and relies on this limit.
    if (!MaskToRegexText(mask && *mask ? mask : "*", text, kMaskTextCapacity - 1)) return false;
    std::strcat(text, "$");
    lower = CompileOne(text, false);
    upper = CompileOne(text, true);
    if (!IsCompiled()) {
        Free();
        return false;
    }
    return true;
}

void SMaskPair::Free()
{
    FreeOne(lower);
    FreeOne(upper);
}

bool SMaskPair::Matches(const char* name) const
{
    if (!IsCompiled() || !name) return false;
    // With no anchor at the start, "mod*.vfs" also finds "xmod1.vfs". "Mod1.vfs" fits neither
    // form, since the mask's letters must appear all lower or all upper.
    return regexec(&lower->compiled, name, 0, nullptr, REG_NOTBOL) == 0 ||
           regexec(&upper->compiled, name, 0, nullptr, REG_NOTBOL) == 0;
}

}  // namespace tvk
