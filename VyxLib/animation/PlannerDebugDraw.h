#pragma once
// The planners' developer drawing: each queued record as a flat arrow 3
// units above where it stands, pointing along its heading. Immediate-mode
// GL on the current compatibility context; lighting and 2D texturing are
// off while drawing and restored afterwards.
#include "VyxLib/animation/PlannerQueue.h"

// Foot steps at their planted position with their heading; with bit 0 of
// flags red (right) and (1, 0.5, 0.5) (left), else blue (right) and green
// (left). A step without a leg counts as right.
void DrawFootStepArrows(const FootStepQueue& steps);
// Body positions at their unit position with the heading of their
// direction index; green for leg 0, blue otherwise.
void DrawAnimPosArrows(const AnimPosQueue& poses);
