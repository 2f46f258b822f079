/*
 * Connects window-file keywords with functions that create the matching control. The functions are
 * instances of two templates with one common signature, so the table can hold plain function
 * pointers and needs no object per class. Each registration passes a keyword and such a function
 * to SetGUIControlFactory.
 */
#include "jrxkit/gui/controls/GUIControlClasses.h"

#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIComboBox.h"
#include "jrxkit/gui/controls/GUIDraggingEdge.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIFloatEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/controls/GUITimerComponent.h"
#include "jrxkit/gui/controls/GUITrackBar.h"
#include "jrxkit/gui/file/GUIControlFactory.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/log/GUITreeLog.h"

namespace {

// T must derive from CGUIControl and be constructible from a parent window pointer. The caller
// receives a new heap object.
template <class T>
CGUIControl* Make(CGUIWnd* parent)
{
    return new T(parent);
}

// The menu type is a template argument because the factory signature has room for the parent only.
// The type is set before the caller gets the menu.
template <int type>
CGUIControl* MakeMenu(CGUIWnd* parent)
{
    auto* menu = new CGUIMenu(parent);
    menu->SetMenuType(type);
    return menu;
}

}  // namespace

// One line a class.
// clang-format off
void RegisterGUIControlClasses()
{
    SetGUIControlFactory(gkBUTTON, Make<CGUIButton>);
    SetGUIControlFactory(gkCHECKBOX, Make<CGUICheckBox>);
    SetGUIControlFactory(gkRADIOBUTTON, Make<CGUIRadioButton>);
    SetGUIControlFactory(gkTABSHEET, Make<CGUITabSheet>);
    SetGUIControlFactory(gkDRAGGING_EDGE, Make<CGUIDraggingEdge>);
    SetGUIControlFactory(gkPROGRESS, Make<CGUIProgressBar>);
    SetGUIControlFactory(gkSTACKEDBAR, Make<CGUIStackedBar>);
    SetGUIControlFactory(gkTIMER, Make<CGUITimerComponent>);
    SetGUIControlFactory(gkEDIT, Make<CGUIEdit>);
    SetGUIControlFactory(gkFLOAT_EDIT, Make<CGUIFloatEdit>);
    // Two keywords share CGUIMenu and differ only in the type given to it.
    SetGUIControlFactory(gkMAINMENU, MakeMenu<mtMain>);
    SetGUIControlFactory(gkPOPUPMENU, MakeMenu<mtPopup>);
    SetGUIControlFactory(gkTREE_LOG, Make<CGUITreeLog>);
    SetGUIControlFactory(gkSCROLLBAR, Make<CGUIScrollBar>);
    SetGUIControlFactory(gkLISTBOX, Make<CGUIListBox>);
    SetGUIControlFactory(gkSELECTBOX, Make<CGUISelectBox>);
    SetGUIControlFactory(gkCOMBOBOX, Make<CGUIComboBox>);
    // Make works here because CGUITextComboBox inherits the constructors of CGUIComboBox.
    SetGUIControlFactory(gkTEXT_COMBOBOX, Make<CGUITextComboBox>);
    SetGUIControlFactory(gkTRACKBAR, Make<CGUITrackBar>);
    SetGUIControlFactory(gkTERMINAL, Make<CGUITerminal>);
    SetGUIControlFactory(gkTREE_VIEW, Make<CGUITreeView>);
    SetGUIControlFactory(gkTEXT_TREE_VIEW, Make<CGUITextTreeView>);
}
// clang-format on
