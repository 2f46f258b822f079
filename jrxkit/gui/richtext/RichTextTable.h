#pragma once
// Tables of rich text: CRichTextTable holds rows stacked top to bottom,
// CRichTextRow holds cells side by side in columns, CRichTextCell holds one
// block of ordinary mark-up.
//
// Mark-up: <TABLE> or <TABLE WIDTH=n> (fixed width; the number as "%i"
// reads it, after six characters), then rows <TR> ... </TR>, each holding
// cells <TD> or <TD WIDTH=n> ... </TD>; whitespace between rows and cells is
// skipped and any closing tag ends a cell, a row or the table.
//
// Columns: when a row has as many widths as cells, the given widths stand
// and the automatic ones (0) share what is left of the row's width equally
// (0 when the given widths fill it or more); each cell's x is the sum of
// the widths to its left. A row with another count keeps its cells as they
// are.
#include <vector>

#include "jrxkit/gui/richtext/RichTextBlock.h"

class CRichTextTable : public CRichTextBlock {
public:
    CRichTextTable() : CRichTextBlock(rkTable) {}
    explicit CRichTextTable(const CRichTextElement& from) : CRichTextBlock(rkTable, from) {}

    // Parses the TABLE tag at `pos` and its rows: the units consumed, or -1.
    int ParseTable(std::u16string_view src, size_t pos, int depth);
    // Rows stacked: each row's y is the sum of the heights above; the
    // table's height is their sum and its size (0, 0).
    bool Layout(bool noWrap) override;

protected:
    void WriteOpening(std::u16string& out) const override;
    void WriteClosing(std::u16string& out) const override;
};

class CRichTextRow : public CRichTextBlock {
public:
    CRichTextRow() : CRichTextBlock(rkRow) {}
    explicit CRichTextRow(const CRichTextElement& from) : CRichTextBlock(rkRow, from) {}

    // Stores the width and recomputes the columns.
    void SetWidth(unsigned value) override;
    // Parses the cells from `pos` (after "<TR>") up to the row's closing
    // tag: the units consumed, or -1.
    int ParseCells(std::u16string_view src, size_t pos, int depth);
    // Each cell laid out; the height is the tallest cell's.
    bool Layout(bool noWrap) override;
    // Computes the columns, then finishes the cells.
    void Finish() override;
    void ComputeColumns();
    using ColumnList = std::vector<int>;
    const ColumnList& GetColumnWidths() const { return columnWidths; }

protected:
    void WriteOpening(std::u16string& out) const override;
    void WriteClosing(std::u16string& out) const override;

private:
    // The cell tag at `pos`: after its ">", or npos when it is no TD tag.
    size_t ReadCellTag(std::u16string_view src, size_t pos);

    ColumnList columnWidths;  // 0 automatic
};

class CRichTextCell : public CRichTextBlock {
public:
    CRichTextCell() : CRichTextBlock(rkCell) {}
    explicit CRichTextCell(const CRichTextElement& from) : CRichTextBlock(rkCell, from) {}

    // Parses the cell's content into one block from `pos` up to the cell's
    // closing tag: the units consumed, or -1.
    int ParseCell(std::u16string_view src, size_t pos, int depth);
    // The column width; `given` when the cell's tag gave it.
    void SetColumn(unsigned value, bool given);
    bool IsWidthGiven() const { return widthGiven != 0; }
    // The content block at y 0; the height is the block's height plus its
    // last line's height.
    bool Layout(bool noWrap) override;

protected:
    void WriteOpening(std::u16string& out) const override;
    void WriteClosing(std::u16string& out) const override;

private:
    uint8_t widthGiven = 0;
};
