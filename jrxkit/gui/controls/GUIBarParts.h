#pragma once
// The bar parts that the progress bar and the stacked bar size: plain
// controls read from the bars' own child keywords, sized in the unit of the
// bar (the component count of a bar with a graphics model, pixels of width
// for a bar without one), written back without their own children.
namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx
class CGUIControl;
class CGUIWnd;

// Whether the bar is drawn by graphics models (it has a model holder).
bool HasBarModel(const CGUIControl& bar);
// Applies `size` (below 0 counts as 0): the component count of a bar with a
// model (the bar is refitted), else its width (relative sizes updated).
void SetBarSize(CGUIControl& bar, int size);
// The bar's extent along x: its width without a model, else the component
// count times the width of the component model.
int GetBarLength(const CGUIControl& bar);
// Whether the bar's models are laid out top-down (false without a model).
bool IsTopDownBar(const CGUIControl& bar);
// The bar's models keep their size without components and are refitted, so
// a bar of size 0 shows nothing of its component model.
void KeepBarSizeWithoutComponents(CGUIControl& bar);

// Reads a bar component whose keyword was read (name, blocks, closing name)
// as a plain control of `owner` and attaches it; null when the read failed
// (nothing is attached then).
CGUIControl* ReadBarPart(CGUIWnd& owner, jrx::CLoadStream& stream);
// The bar as `keyword` and its name, its properties block and the closing
// name; its children are not written.
void WriteBarPart(jrx::CSaveStream& stream, int keyword, CGUIControl& bar);
// The clone of `part` in `copy`, a copy of `source` made by the window's
// copy constructor (control children cloned one by one in child order);
// null when `part` is null or no child of `source`.
CGUIControl* FindClonedPart(const CGUIWnd& source, const CGUIControl* part, const CGUIWnd& copy);
