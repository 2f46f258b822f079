/*
 * Keeps the texts and places of a battle's debug panels and draws debug lines and points in world
 * space. Drawing goes through BeginDebugDraw, which pushes the OpenGL attributes, and ends with
 * glPopAttrib, so the two must stay paired. Timed lines are stamped with the game time when added
 * and dropped only while they are being drawn.
 */
#include "TactGameLib/debug/TactDebugInfo.h"

#include <GL/gl.h>

#include "TactGameLib/debug/DebugVertex.h"
#include "TactGameLib/game/TactGame.h"

namespace {

struct SPanelPlace {
    int32_t left, top, width, height;
};
// A row's position is its panel's index, so row 1 places the unit info panel and row 4 the cursor
// panel. Reordering the rows would swap their places.
constexpr SPanelPlace kPanelPlaces[TactDebugInfo::kPanelCount] = {
    {-40, 50, 40, 20}, {-200, 30, 200, 600}, {20, 70, 100, 600},
    {0, 60, 100, 30},  {500, 90, 40, 800},   {0, 80, 300, 500},
};

// Saves the enable state with `extraBits`, and leaves culling, 2D texturing
// and lighting off; the caller pops the attributes.
void BeginDebugDraw(GLbitfield extraBits)
{
    // GL_CURRENT_BIT covers the colour, so the pop also undoes the glColor3f calls that follow.
    // Line width and point size need their own bit from the caller.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | extraBits);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
}

}  // namespace

TactDebugInfo::TactDebugInfo()
{
    for (const SPanelPlace& place : kPanelPlaces)
        debugLabels.push_back(SPanel{"X", place.left, place.top, place.width, place.height, false});
}

void TactDebugInfo::AddTimedLine(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour,
                                 int32_t durationMs)
{
    timedLines.push_back(STimedLine{from, to, colour, TactGame::GetGameTimeMs(), durationMs});
}

void TactDebugInfo::DrawTimedLines()
{
    if (timedLines.empty()) return;
    BeginDebugDraw(GL_LINE_BIT);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    const int64_t now = TactGame::GetGameTimeMs();
    // The predicate runs once per line, so drawing and dropping share one pass. A line with start
    // 1000 and duration 500 is still drawn at 1500 and goes at 1501. The sum is taken in 64 bits
    // so that a long duration cannot overflow.
    std::erase_if(timedLines, [now](const STimedLine& line) {
        if (static_cast<int64_t>(line.start) + line.duration < now) return true;
        if (now >= line.start) {
            glColor3f(line.colour.x, line.colour.y, line.colour.z);
            Vertex(line.from);
            Vertex(line.to);
        }
        return false;
    });
    glEnd();
    glPopAttrib();
}

void TactDebugInfo::DrawLine(const jrx::SVec3& from, const jrx::SVec3& to, const jrx::SVec3& colour, float width)
{
    BeginDebugDraw(GL_LINE_BIT);
    glColor3f(colour.x, colour.y, colour.z);
    glLineWidth(width);
    glBegin(GL_LINES);
    Vertex(from);
    Vertex(to);
    glEnd();
    glPopAttrib();
}

void TactDebugInfo::DrawDebugLine(const jrx::SVec3& colour) const
{
    if (lineShown) DrawLine(lineStart, lineEnd, colour, 3.0f);
}

void TactDebugInfo::DrawDebugPoint(const jrx::SVec3& colour) const
{
    if (!pointShown) return;
    BeginDebugDraw(GL_POINT_BIT);
    glColor3f(colour.x, colour.y, colour.z);
    glPointSize(10.0f);
    glBegin(GL_POINTS);
    Vertex(point);
    glEnd();
    glPopAttrib();
}

void TactDebugInfo::TogglePanel(int index)
{
    if (index < 0 || index >= static_cast<int>(debugLabels.size())) return;
    debugLabels[static_cast<size_t>(index)].shown = !debugLabels[static_cast<size_t>(index)].shown;
}

void TactDebugInfo::UpdatePanelTexts()
{
    SPanel& unitInfo = debugLabels[kUnitInfoPanel];
    // Without a battle or a selected unit the panel keeps its last text.
    const TactUnit* selected = TactGame::Exists() ? TactGame::GetSelection()->GetFirstUnit() : nullptr;
    if (unitInfo.shown && selected) unitInfo.text = selected->planner->DescribePlan().c_str();
    if (debugLabels[kPathInfoPanel].shown) debugLabels[kPathInfoPanel].text = "";
    SPanel& cursorInfo = debugLabels[kCursorInfoPanel];
    if (cursorInfo.shown) cursorInfo.text.Format("[%d, %d, %d]", cursorField[0], cursorField[1], cursorField[2]);
}
