/*
 * Parses tables, lays them out and writes them back as mark-up. Parsing descends from table to row
 * to cell, and a cell hands its content to one block; each parser returns the units it consumed,
 * which the caller adds to its own position, or a negative result that ends the parse. A row
 * shares out its columns once its last cell is parsed and again when its width is set, so layout
 * only stacks rows and takes the tallest cell. Depth rises by one per row and per cell, which
 * bounds the nesting.
 */
#include "jrxkit/gui/richtext/RichTextTable.h"

#include <algorithm>
#include <cstdint>

#include "jrxkit/gui/richtext/RichTextMarkup.h"

using richtext::Source;

// Table.

int CRichTextTable::ParseTable(Source src, size_t pos, int depth)
{
    size_t at = pos + 6;  // after "<TABLE"
    if (at < src.size() && src[at] == u'>') {
        ++at;
    } else {
        const size_t close = richtext::FindClose(src, at);
        if (close == Source::npos) return -1;
        int value = 0;
        // The attribute's name ("WIDTH=") is skipped unread.
        const size_t number = std::min(richtext::SkipBlanks(src, at) + 6, close);
        // For a tag starting at 0 that reads TABLE WIDTH=300, the name starts at 7, the number at
        // 13 and the closing bracket is at 16, so the width becomes 300. Capping the start at
        // `close` keeps a shorter tag from being read past its end.
        if (richtext::ReadInteger(src, number, close, value)) {
            width = unsigned(value);
            fixedWidth = 1;
        }
        at = close + 1;
    }
    at = richtext::SkipWhitespace(src, at);
    if (at >= src.size() || src[at] != u'<') return -1;
    for (;;) {
        at = richtext::SkipWhitespace(src, at);
        // Source that runs out after a row ends the table as a closing tag would; the check before
        // the loop refuses it only ahead of the first tag.
        if (at >= src.size()) return int(at - pos);
        if (richtext::IsClosingTag(src, at)) return int(richtext::EndOfTag(src, at) - pos);
        constexpr richtext::SWordNoCase kRow = richtext::WordNoCase("TR>");
        if (src[at] != u'<' || !richtext::MatchesNoCase(src, at + 1, kRow) || depth >= richtext::kMaxDepth) return -1;
        auto row = MakeChild<CRichTextRow>();
        row->SetParent(this);
        const int used = row->ParseCells(src, at + 4, depth + 1);
        if (used < 0) return -1;
        AddChild(std::move(row));
        // The 4 units of the row's own tag are not in `used`, because ParseCells starts behind
        // them.
        at += 4 + size_t(used);
    }
}

bool CRichTextTable::Layout(bool noWrap)
{
    height = 0;
    for (SChild& row : children) {
        row.x = 0;
        row.y = float(height);
        if (!row.element->Layout(noWrap)) return false;
        height += row.element->GetHeight();
    }
    size = {};
    return true;
}

void CRichTextTable::WriteOpening(std::u16string& out) const
{
    AppendWidened(out, fixedWidth ? "<TABLE WIDTH=" + std::to_string(int(width)) + ">" : std::string("<TABLE>"));
}

void CRichTextTable::WriteClosing(std::u16string& out) const { AppendWidened(out, "</TABLE>"); }

// Row.

void CRichTextRow::SetWidth(unsigned value)
{
    width = value;
    ComputeColumns();
}

// Inline: run once per cell, from ParseCells alone.
[[gnu::always_inline]] inline size_t CRichTextRow::ReadCellTag(Source src, size_t pos)
{
    constexpr richtext::SWordNoCase kCell = richtext::WordNoCase("TD"), kWidth = richtext::WordNoCase("WIDTH=");
    if (pos >= src.size() || src[pos] != u'<' || !richtext::MatchesNoCase(src, pos + 1, kCell)) return Source::npos;
    size_t at = pos + 3;
    if (at < src.size() && src[at] == u'>') {
        columnWidths.push_back(0);
        return at + 1;
    }
    const size_t name = richtext::SkipBlanks(src, at);
    // At least one blank must part TD from its WIDTH.
    if (name == at || !richtext::MatchesNoCase(src, name, kWidth)) return Source::npos;
    const size_t close = richtext::FindClose(src, name + 6);
    if (close == Source::npos) return Source::npos;
    int value = 0;
    // A number that can't be read adds no entry, so the widths no longer match the cells in count
    // and ComputeColumns leaves the whole row alone. A given width of 0 counts as automatic.
    if (richtext::ReadInteger(src, name + 6, close, value)) columnWidths.push_back(value);
    return close + 1;
}

int CRichTextRow::ParseCells(Source src, size_t pos, int depth)
{
    size_t at = pos;
    for (;;) {
        at = richtext::SkipWhitespace(src, at);
        const bool closed = richtext::IsClosingTag(src, at);
        if (at >= src.size() || closed) {
            // The row's width and cells are final here (cells nested in
            // them were parsed, and their rows computed, before): the
            // columns need no walk of the tree after the parse.
            ComputeColumns();
            return int((closed ? richtext::EndOfTag(src, at) : at) - pos);
        }
        const size_t content = ReadCellTag(src, at);
        if (content == Source::npos || depth >= richtext::kMaxDepth) return -1;
        at = richtext::SkipWhitespace(src, content);
        auto cell = MakeChild<CRichTextCell>();
        cell->SetParent(this);
        const int used = cell->ParseCell(src, at, depth + 1);
        if (used < 0) return -1;
        AddChild(std::move(cell));
        at += size_t(used);
    }
}

// With a row width of 300 and columns 100, 0, 0, the rest is 200 and the share 100, so the cells
// start at 0, 100 and 200. The division drops its remainder: 100 over three automatic columns
// gives 33 each and leaves 1 unused.
void CRichTextRow::ComputeColumns()
{
    if (columnWidths.size() != children.size()) return;
    int64_t given = 0;
    int64_t automatic = 0;
    for (const int column : columnWidths) column ? given += column : ++automatic;
    // Given widths wider than the row leave nothing to share: 0, not a
    // wrapped-around width. Mostly one column takes it all, with no
    // division (a slow instruction) needed.
    const int64_t rest = std::max<int64_t>(int64_t(width) - given, 0);
    // With one automatic column the product is the whole rest, with none it is 0.
    const int64_t share = automatic > 1 ? rest / automatic : automatic * rest;
    int64_t x = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = columnWidths[i];
        const int64_t cellWidth = column ? column : share;
        // The cast relies on the row's children being cells, the one type ParseCells adds.
        static_cast<CRichTextCell&>(*children[i].element).SetColumn(unsigned(cellWidth), column != 0);
        children[i].x = float(x);
        x += cellWidth;
    }
}

void CRichTextRow::Finish()
{
    ComputeColumns();
    CRichTextBlock::Finish();
}

bool CRichTextRow::Layout(bool noWrap)
{
    height = 0;
    for (SChild& cell : children) {
        cell.y = 0;
        if (!cell.element->Layout(noWrap)) return false;
        height = std::max(height, cell.element->GetHeight());
    }
    return true;
}

void CRichTextRow::WriteOpening(std::u16string& out) const { AppendWidened(out, "<TR>"); }

void CRichTextRow::WriteClosing(std::u16string& out) const { AppendWidened(out, "</TR>"); }

// Cell.

int CRichTextCell::ParseCell(Source src, size_t pos, int depth)
{
    auto block = MakeChild<CRichTextBlock>(rkBlock);
    block->SetInCell(true);
    block->SetPosition(0, 0);
    block->SetParent(this);
    // The qualified name calls the block's own parser without virtual dispatch. A block that fails
    // to parse is never added to the cell.
    const int used = block->CRichTextBlock::ParseContent(src, pos, false, depth);
    if (used < 0) return used;
    AddChild(std::move(block));
    return used;
}

void CRichTextCell::SetColumn(unsigned value, bool given)
{
    widthGiven = given ? 1 : 0;
    width = value;
    // The content sits in the child block, so the column width has to be passed on to it before
    // Layout.
    for (SChild& child : children) child.element->SetWidth(width);
}

bool CRichTextCell::Layout(bool noWrap)
{
    height = 0;
    for (SChild& child : children) {
        child.x = 0;
        child.y = 0;
        child.element->SetPosition(0, 0);
        if (!child.element->Layout(noWrap)) return false;
        height = child.element->GetHeight() + child.element->GetSize().y;
    }
    return true;
}

void CRichTextCell::WriteOpening(std::u16string& out) const
{
    // An automatic column is written without its computed width, so parsing the text again shares
    // out the row afresh.
    AppendWidened(out, widthGiven ? "<TD WIDTH=" + std::to_string(int(width)) + ">" : std::string("<TD>"));
}

void CRichTextCell::WriteClosing(std::u16string& out) const { AppendWidened(out, "</TD>"); }
