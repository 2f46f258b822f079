#include "jrxkit/gui/file/GUIControlFactory.h"

#include <array>

#include "jrxkit/gui/controls/GUIControlClasses.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// The control keywords are one run of the keyword list.
constexpr int kFirst = gkCONTROL, kLast = gkTREE_LOG;
constexpr int kFirstClassKeyword = gkDRAGGING_EDGE;

bool IsPlain(int keyword) { return keyword >= kFirst && keyword < kFirstClassKeyword; }

using FactoryTable = std::array<GUIControlFactory, kLast - kFirst + 1>;

// Filled with the toolkit's control classes on first use, so that every
// window file read finds them and a later SetGUIControlFactory wins.
FactoryTable& Factories()
{
    static FactoryTable table = [] {
        FactoryTable classes = {};
        for (const SGUIControlClass& entry : GetGUIControlClasses())
            if (IsGUIControlKeyword(entry.keyword) && !IsPlain(entry.keyword))
                classes[size_t(entry.keyword - kFirst)] = entry.factory;
        return classes;
    }();
    return table;
}

}  // namespace

bool IsGUIControlKeyword(int keyword) { return keyword >= kFirst && keyword <= kLast; }

CGUIControl* CreateGUIControl(int keyword, CGUIWnd* parent)
{
    if (IsPlain(keyword)) return new CGUIControl(parent);
    if (!IsGUIControlKeyword(keyword)) return nullptr;
    const GUIControlFactory factory = Factories()[size_t(keyword - kFirst)];
    return factory ? factory(parent) : nullptr;
}

void SetGUIControlFactory(int keyword, GUIControlFactory factory)
{
    if (IsGUIControlKeyword(keyword) && !IsPlain(keyword)) Factories()[size_t(keyword - kFirst)] = factory;
}
