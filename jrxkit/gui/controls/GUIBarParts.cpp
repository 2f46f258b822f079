/*
 * Measures, sizes, reads, writes and finds again the controls that act as bars. The functions
 * share no state of their own; each asks the bar for its model holder, and whether that is null
 * decides between component counts and plain pixel width. Reading expects the keyword to be
 * consumed already, while writing puts the keyword out itself. After a window is copied, pointers
 * to its parts still refer to the source, so FindClonedPart maps each one to the matching child of
 * the copy.
 */
#include "jrxkit/gui/controls/GUIBarParts.h"

#include <algorithm>
#include <memory>

#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/model/GUIModel.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

bool IsControl(const CGUIHierarchyObject* child) { return child && child->IsKindOf("CGUIControl"); }

}  // namespace

bool HasBarModel(const CGUIControl& bar) { return bar.GetModelHolder() != nullptr; }

void SetBarSize(CGUIControl& bar, int size)
{
    const int applied = std::max(size, 0);
    if (HasBarModel(bar))
        bar.SetComponentSize(applied);
    else
        bar.SetWidth(applied, true);
}

int GetBarLength(const CGUIControl& bar)
{
    const CGUIModel* holder = bar.GetModelHolder();
    if (!holder) return bar.GetWidth();
    // The product is cut toward zero by the cast: 3 components of width 7.5 give 22.5, so 22.
    return int(holder->GetComponentWidth() * float(holder->GetComponentSize()));
}

bool IsTopDownBar(const CGUIControl& bar)
{
    return HasBarModel(bar) && bar.GetModelOrientation() == CGUIModel::moTopDown;
}

void KeepBarSizeWithoutComponents(CGUIControl& bar)
{
    CGUIModel* holder = bar.GetModelHolder();
    if (!holder) return;
    holder->SetKeepSizeWithoutComponents(true);
    bar.FitSizeToModels();
}

CGUIControl* ReadBarPart(CGUIWnd& owner, jrx::CLoadStream& stream)
{
    auto bar = std::make_unique<CGUIControl>(&owner);
    // On -1 the unique_ptr destroys the partly read control, so nothing half-built reaches the
    // owner's child list.
    if (bar->Read(stream) == -1) return nullptr;
    CGUIControl* attached = bar.release();
    owner.AddChild(attached, true);
    return attached;
}

void WriteBarPart(jrx::CSaveStream& stream, int keyword, CGUIControl& bar)
{
    stream.WriteKeyword(keyword);
    stream.WriteQuotedLine(bar.GetName().CStr());
    stream.IndentIn();
    stream.WriteKeywordLine(gkPROPERTIES);
    stream.IndentIn();
    bar.WriteProperties(stream);
    stream.IndentOut();
    stream.WriteKeywordLine(gkEND_OF_PROPERTIES);
    stream.IndentOut();
    stream.WriteKeywordQuotedLine(gkEND_OF_GUI_COMPONENT, bar.GetName().CStr());
}

// By position among the control children, not by name: parts of one bar
// often share a name.
CGUIControl* FindClonedPart(const CGUIWnd& source, const CGUIControl* part, const CGUIWnd& copy)
{
    if (!part) return nullptr;
    int index = 0;
    bool found = false;
    // Counts the controls that come before the part. Children of other kinds are passed over here
    // and in the loop below, so both count alike.
    for (int i = 0; i < source.GetChildCount() && !found; ++i) {
        const CGUIHierarchyObject* child = source.GetChild(i);
        if (child == part)
            found = true;
        else if (IsControl(child))
            ++index;
    }
    if (!found) return nullptr;
    for (int i = 0; i < copy.GetChildCount(); ++i) {
        CGUIHierarchyObject* child = copy.GetChild(i);
        // The decrement runs for controls only, because && stops earlier for other children. With
        // index 2, the controls see 2, 1 and 0, and the third is returned.
        if (IsControl(child) && index-- == 0) return static_cast<CGUIControl*>(child);
    }
    return nullptr;
}
