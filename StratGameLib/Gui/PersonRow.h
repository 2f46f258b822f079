#pragma once
// The person row of the strategic windows (people, research, manufacture,
// squads, storage and base management): a row cloned from a list's row
// template whose portrait "ControlUnit" shows the person's face in a frame
// telling whether the person is at the base, and whose small icons show
// wounds, work, points to distribute and the person's levels. Robots get the
// drone row: level, robot number, upgrade and repair icons.
//
// The row keeps the person id as its row value (ListFill.h), the portrait
// too; a refill that keeps a person at the same row compares the levels
// stored in the row's level controls to find levels gained between fills.
// Both fillers do nothing for a null person or control, or for a person
// without the shared unit, race, character, experience or health they need.
// Main thread only.
class CGUIControl;
class CStratUnit;

// The portrait of a person row.
constexpr const char* kPortraitName = "ControlUnit";

// `control` is the row or its portrait "ControlUnit". A robot is filled by
// FillDroneRow. With `draggable` the portrait can be dragged. With
// `levelUpFlag`, a level shown higher than at the previous fill of this row
// for the same person sets it to true.
void FillPersonRow(const CStratUnit* person, CGUIControl* control, bool draggable, bool* levelUpFlag);
// The same for a robot (race kind 5); nothing for any other person.
void FillDroneRow(const CStratUnit* person, CGUIControl* control, bool draggable, bool* levelUpFlag);
// The named graphic framing the person's portrait: the red frame while a
// living person is away from the base.
const char* PersonFrameName(const CStratUnit& person);
// The named graphic framing a building slot's face: the red frame while its
// person is away from the base; the plain one for an empty slot (null).
const char* SlotFrameName(const CStratUnit* person);
// Shows `control` for a level above 0, hides it otherwise; its text is the
// level either way.
void SetLevelIcon(int level, CGUIControl* control);
