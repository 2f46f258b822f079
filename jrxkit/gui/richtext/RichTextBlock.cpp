#include "jrxkit/gui/richtext/RichTextBlock.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/richtext/RichTextDrawing.h"
#include "jrxkit/gui/richtext/RichTextMarkup.h"
#include "jrxkit/gui/richtext/RichTextRun.h"
#include "jrxkit/gui/richtext/RichTextTable.h"

using richtext::Source;

void CRichTextBlock::SetWidth(unsigned value)
{
    if (!fixedWidth) width = value;
    for (SChild& child : children) child.element->SetWidth(width);
}

void CRichTextBlock::SetStyleBits(int bits)
{
    style.styleBits = bits;
    // Most tags carry no bit but the plain one every root has.
    if (!(bits & (rsBold | rsItalic | rsMarked))) return;
    FontManager* fonts = renderer ? renderer->GetFontManager() : nullptr;
    // Which variant: 0 bold, 1 italic; a font without it stays.
    const struct {
        int bit, which;
    } variants[] = {{rsBold, 0}, {rsItalic, 1}};
    for (const auto& variant : variants)
        if ((bits & variant.bit) && fonts && fonts->HasVariant(style.font, variant.which))
            style.font = fonts->GetVariantFont(style.font, variant.which);
    if (bits & rsMarked) style.red = 1.0f, style.green = 0.0f, style.blue = 0.0f;
}

const CRichTextElement* CRichTextBlock::GetPreviousElement(int index) const
{
    if (children.empty()) return parent ? parent->GetPreviousElement(0) : nullptr;
    if (index > 0 && size_t(index) <= children.size()) return children[size_t(index) - 1].element.get();
    return children.back().element.get();
}

CRichTextElement* CRichTextBlock::AddChild(std::unique_ptr<CRichTextElement> element, float x, float y)
{
    element->SetParent(this);
    children.push_back({x, y, std::move(element)});
    return children.back().element.get();
}

namespace {

// The end of the plain units from `pos` on: neither "<", "\\", a control
// character nor a blank after a blank, the bulk of any text (a blank that
// follows one is left to the caller, which collapses it). Answers the first
// unit that is not plain, or `size`.
size_t PlainEnd(const char16_t* units, size_t pos, size_t size)
{
    const auto isMark = [](char16_t unit) { return unit < u' ' || unit == u'<' || unit == u'\\'; };
    // Every other unit is compared with the one before it, read from the
    // text: the text's first unit has none (and is plain as a blank too).
    if (pos == 0) {
        if (size == 0 || isMark(units[0])) return pos;
        ++pos;
    }
    for (; pos < size; ++pos) {
        const char16_t unit = units[pos];
        if (isMark(unit) || (unit == u' ' && units[pos - 1] == u' ')) break;
    }
    return pos;
}

// The characters of the run at `pos` appended to `out`: line breaks as
// "\n", escaped units as themselves, each stretch of whitespace as one
// blank. The run ends at the first "<" that is no line break and not
// escaped, or at the text's end. Answers the run's end.
size_t CollapseRun(Source src, size_t pos, std::u16string& out)
{
    const size_t size = src.size();
    bool blank = false;  // the last unit appended is a collapsed blank
    while (pos < size) {
        if (!blank) {
            const size_t from = pos;
            pos = PlainEnd(src.data(), pos, size);
            out.append(src.substr(from, pos - from));
            if (pos != from) blank = src[pos - 1] == u' ';
            if (pos == size) break;
        }
        const char16_t unit = src[pos];
        if (unit == u'<') {
            if (!richtext::IsBreak(src, pos)) break;
            out.push_back(u'\n');
            pos += 4, blank = false;
        } else if (unit == u'\\') {
            if (pos + 1 < size) out.push_back(src[pos + 1]);
            pos += 2, blank = false;
        } else if (richtext::IsWhitespace(unit)) {
            if (!blank) out.push_back(u' ');
            ++pos, blank = true;
        } else {
            out.push_back(unit);
            ++pos, blank = false;
        }
    }
    return std::min(pos, size);
}

}  // namespace

void CRichTextBlock::ParsePlain(SParse& parse, size_t start)
{
    const Source src = parse.src;
    const size_t first = parse.chars.size();
    for (size_t i = start; i < src.size(); ++i)
        if (src[i] != u'\r' && src[i] != u'\n') parse.chars.push_back(src[i]);
    auto run = MakeChild<CRichTextRun>();
    run->SetUnits(parse.chars.data() + first, int(parse.chars.size() - first));
    AddChild(std::move(run));
}

size_t CRichTextBlock::ParseRun(SParse& parse, size_t pos)
{
    const size_t first = parse.chars.size();
    const size_t end = CollapseRun(parse.src, pos, parse.chars);
    auto run = MakeChild<CRichTextRun>();
    run->SetUnits(parse.chars.data() + first, int(parse.chars.size() - first));
    AddChild(std::move(run));
    return end;
}

int CRichTextBlock::ParseContent(SParse& parse, size_t start, bool plain, int depth)
{
    children.clear();
    const Source src = parse.src;
    if (plain) {
        ParsePlain(parse, start);
        return int(src.size() - start);
    }
    // A block's kind stays: which separators it skips is decided once.
    const bool skipsWhitespace = kind == rkTable || kind == rkRow;
    size_t pos = start;
    for (;;) {
        pos = skipsWhitespace ? richtext::SkipWhitespace(src, pos) : richtext::SkipLineEnds(src, pos);
        if (pos >= src.size()) return int(pos - start);
        if (src[pos] != u'<' || richtext::IsBreak(src, pos)) {
            pos = ParseRun(parse, pos);
            // A run ends at the text's end or at a tag, right at its "<".
            if (pos >= src.size()) return int(pos - start);
        }
        if (richtext::IsClosingTag(src, pos)) return int(richtext::EndOfTag(src, pos) - start);
        const int used = ParseTag(parse, pos, depth);
        if (used < 0) return -1;
        pos += size_t(used);
    }
}

int CRichTextBlock::ParseTag(SParse& parse, size_t pos, int depth)
{
    const Source src = parse.src;
    if (depth >= richtext::kMaxDepth) return -1;
    const richtext::STag* tag = richtext::MatchTag(src, pos);
    if (tag && tag->kind == rkTable) {
        auto table = MakeChild<CRichTextTable>();
        table->SetInCell(false);
        table->SetParent(this);
        const int used = table->ParseTable(parse, pos, depth + 1);
        if (used >= 0) AddChild(std::move(table));
        return used;
    }
    auto block = MakeChild<CRichTextBlock>(tag ? tag->kind : rkPlain);
    block->SetParent(this);
    // The block is made here as a CRichTextBlock: its own functions are
    // called directly.
    block->CRichTextBlock::SetStyleBits((tag ? tag->styleBit : 0) | style.styleBits);
    if (tag && tag->kind == rkCentre) block->SetAlignment(raCentre);
    if (tag && tag->kind == rkRight) block->SetAlignment(raRight);
    size_t content = pos + 1;
    if (tag && tag->fixedLength > 0)
        content = pos + size_t(tag->fixedLength);
    else if (tag)
        content = ReadAttributes(src, pos + 1 + size_t(tag->nameLength), *block);
    if (content == Source::npos) return -1;
    if (content > src.size()) content = src.size();
    const int used = block->ParseContent(parse, content, false, depth + 1);
    if (used < 0) return -1;
    AddChild(std::move(block));
    return int(content + size_t(used) - pos);
}

namespace {

// Six alphanumerics RRGGBB (others skipped) into the style's colour; only
// hexadecimal digits change it. False for any other count.
bool ReadColour(Source src, size_t from, size_t close, SRichTextStyle& style)
{
    constexpr size_t kDigits = 6;
    char digits[kDigits];
    size_t count = 0;
    for (size_t i = from; i < close; ++i) {
        const char16_t unit = src[i];
        const char16_t lower = unit | 0x20;
        const bool alphanumeric = (unit >= u'0' && unit <= u'9') || (lower >= u'a' && lower <= u'z');
        if (!alphanumeric) continue;
        if (count == kDigits) return false;
        digits[count++] = char(unit);
    }
    if (count != kDigits) return false;
    unsigned value = 0;
    for (const char digit : digits) {
        const char lower = char(digit | 0x20);
        if (digit > '9' && (lower < 'a' || lower > 'f')) return true;
        value = value * 16 + unsigned(digit <= '9' ? digit - '0' : lower - 'a' + 10);
    }
    style.red = float((value >> 16) & 0xFF) / 255.0f;
    style.green = float((value >> 8) & 0xFF) / 255.0f;
    style.blue = float(value & 0xFF) / 255.0f;
    return true;
}

// The font named by the low bytes up to the first zero, as its narrowed C
// string would name it; short names need no string built.
int FindNamedFont(const TextRenderer& renderer, Source src, size_t from, size_t to)
{
    char name[64];
    size_t length = 0;
    for (size_t i = from; i < std::min(to, src.size()); ++i) {
        const char narrow = char(src[i] & 0xFF);
        if (narrow == 0) break;
        if (length == sizeof(name)) return renderer.FindFont(richtext::Narrow(src, from, to).c_str());
        name[length++] = narrow;
    }
    return renderer.FindFont(std::string_view(name, length));
}

}  // namespace

size_t CRichTextBlock::ReadAttributes(Source src, size_t pos, CRichTextBlock& child) const
{
    const size_t close = richtext::FindClose(src, pos);
    if (close == Source::npos) return Source::npos;
    const size_t value = richtext::SkipBlanks(src, pos);
    SRichTextStyle& childStyle = child.style;
    switch (child.kind) {
    case rkFont: childStyle.font = renderer ? FindNamedFont(*renderer, src, value, close) : 0; break;
    case rkColor:
        if (!ReadColour(src, pos, close, childStyle)) return Source::npos;
        break;
    case rkProperties: {
        const std::string narrow = richtext::Narrow(src, value, close);
        childStyle.properties.AssignN(std::u16string(narrow.begin(), narrow.end()).data(), narrow.size());
        break;
    }
    default: break;
    }
    return close + 1;
}

bool CRichTextBlock::Layout(bool noWrap)
{
    height = 0;
    // The first child starts at the block's own pen; later ones where the
    // previous one ended (its size is in the block's coordinates).
    SRichTextPoint pen = position;
    bool first = true;
    for (SChild& slot : children) {
        CRichTextElement& child = *slot.element;
        // A table after other children starts below their last line.
        if (child.GetKind() == rkTable && !first) {
            height += pen.y;
            pen = {};
        }
        child.SetPosition(pen.x, pen.y);
        slot.x = 0;
        slot.y = float(height);
        if (!child.Layout(noWrap)) return false;
        height += child.GetHeight();
        pen = child.GetSize();
        first = false;
    }
    if (!children.empty()) size = children.back().element->GetSize();
    return true;
}

void CRichTextBlock::Finish()
{
    for (SChild& child : children) child.element->Finish();
}

bool CRichTextBlock::Draw(jrx::DummyModel& model, float x, float y)
{
    CRichTextDrawing drawing(model);
    return Draw(drawing, x, y);
}

bool CRichTextBlock::Draw(CRichTextDrawing& drawing, float x, float y)
{
    float shift = 0;
    if (inCell && !children.empty() && (kind == rkCentre || kind == rkRight)) {
        const long long free = (long long)width - children.back().element->GetSize().x;
        if (free > 0) shift = float(kind == rkCentre ? free / 2 : free);
    }
    // Every element is a run or a block that draws as one (tables, rows and
    // cells add no drawing of their own): calling the two directly spares
    // each child an indirect call.
    for (SChild& child : children) {
        CRichTextElement& element = *child.element;
        const float at = x + child.x + shift, down = y + child.y;
        const bool drawn = element.GetKind() == rkRun ? static_cast<CRichTextRun&>(element).Draw(drawing, at, down)
                                                      : static_cast<CRichTextBlock&>(element).Draw(drawing, at, down);
        if (!drawn) return false;
    }
    return true;
}

const CRichTextElement* CRichTextBlock::FindProperties(const tvk::CWString& properties) const
{
    if (kind == rkProperties && style.properties.GetLength() > 0 && style.properties == properties) return this;
    for (const SChild& child : children)
        if (const CRichTextElement* found = child.element->FindProperties(properties)) return found;
    return nullptr;
}

namespace {

const char* NameOf(int kind)
{
    switch (kind) {
    case rkFont: return "FONT";
    case rkColor: return "COLOR";
    case rkCentre: return "CENTRE";
    case rkLeft: return "LEFT";
    case rkRight: return "RIGHT";
    case rkProperties: return "PROPERTIES";
    default: return nullptr;
    }
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char buffer[64];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return std::string(buffer, length > 0 ? std::min(size_t(length), sizeof(buffer) - 1) : 0);
}

}  // namespace

void CRichTextBlock::WriteOpening(std::u16string& out) const
{
    const char* name = NameOf(kind);
    if (!name) return;
    switch (kind) {
    case rkFont:
        AppendWidened(out, std::string("<FONT ") + (renderer ? renderer->GetFontName(style.font) : "") + ">");
        break;
    case rkColor:
        AppendWidened(out, Format("%c%s #%02x%02x%02x%c", '<', name, unsigned(style.red * 255.0f) & 0xFF,
                                  unsigned(style.green * 255.0f) & 0xFF, unsigned(style.blue * 255.0f) & 0xFF, '>'));
        break;
    case rkProperties:
        AppendWidened(out, Format("%c%s ", '<', name));
        out.append(style.properties.CStr());
        out.push_back(u'>');
        break;
    default: AppendWidened(out, Format("%c%s%c", '<', name, '>')); break;
    }
}

void CRichTextBlock::WriteClosing(std::u16string& out) const
{
    if (const char* name = NameOf(kind)) AppendWidened(out, Format("%c/%s%c", '<', name, '>'));
}

bool CRichTextBlock::Write(std::u16string& out) const
{
    WriteOpening(out);
    for (const SChild& child : children)
        if (!child.element->Write(out)) return false;
    WriteClosing(out);
    return true;
}
