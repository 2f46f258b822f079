/*
 * Sets and reads sliders and radio groups for option pages, and gives controls captions looked up
 * by key. The functions keep no state of their own: values live in the controls, so what
 * SetSliderValue or CheckClamped sets is read back with SliderValue or CheckedIndex.
 */
#include "app/windows/OptionsControls.h"

#include <cmath>
#include <cstdio>

#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr float kThumbSize = 0.1f;
constexpr const char* kPercentLabel = "LabelEnd";

// The label is looked up under the slider's own parent, so sliders with different parents can each
// have their own. The slider must not be null; a missing parent or label is ignored.
void ShowPercent(CGUIScrollBar* slider, int percent)
{
    auto* parent = dynamic_cast<CGUIWnd*>(slider->GetParent());
    CGUIControl* label = parent ? GetControl(parent, kPercentLabel) : nullptr;
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    label->SetCaptionText(text);
}

}  // namespace

void SetSliderValue(CGUIScrollBar* slider, float value)
{
    if (!slider) return;
    slider->SetSliderSize(kThumbSize);
    slider->SetPosition(value);
    ShowPercent(slider, int(std::lround(value * 100.0f)));
}

void ShowSliderPercentage(CGUIScrollBar* slider)
{
    // A position of 0.706 shows 70% here, while SetSliderValue rounds it to 71%.
    if (slider) ShowPercent(slider, int(slider->GetPosition() * 100.0f));
}

float SliderValue(const CGUIScrollBar* slider) { return slider ? slider->GetPosition() : 0.0f; }

int RadioItemCount(const CGUIRadioButton* group)
{
    if (!group) return 0;
    int count = 0;
    for (int index = 0; index < group->GetChildCount(); ++index)
        if (group->GetItem(index)) ++count;
    return count;
}

void CheckClamped(CGUIRadioButton* group, int index)
{
    const int count = RadioItemCount(group);
    // This is also the exit for a null group, which counts 0 items. Without it the clamp below
    // would turn any index into -1.
    if (count == 0) return;
    if (index < 0 || index >= count) index = count - 1;
    // Only a notified check tells the group which item is checked.
    group->SetChecked(index, true);
}

int CheckedIndex(const CGUIRadioButton* group) { return group ? group->GetCheckedIndex() : -1; }

void SetCaptionLocalised(CGUIDrawable* control, const char* key, const char* section)
{
    if (!control) return;
    tvk::CMLString caption(key);
    const DesktopWnd* desktop = control->GetDesktop();
    caption.Localize(section, desktop ? desktop->GetLocalizationPack() : nullptr, false);
    control->SetNoLocalize(1);
    control->SetCaption(caption, false);
}
