// The first battle's ground as the content builds it, set up as a new
// battle from the packed archive: the field grid's floors follow the drawn
// ground over its dunes, the cover the configuration places stands level
// on the ground and closes the cells under it while a way stays open
// around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "TactGameLib/tests/support/ShippedBattleWorld.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"

namespace {

constexpr const char* kExcavationMap = "Game/Maps/humans_excavation_01.cfg";
constexpr const char* kExcavationGround = "Game/Maps/Excavation/ground.txt";
constexpr float kColumn = 50.0f;

struct SFootprint {
    std::string slot;
    float x0, y0, x1, y1, z;
};

class ExcavationGround : public scene_test::ShippedBattleWorld {
protected:
    void SetUp() override
    {
        ShippedBattleWorld::SetUp();
        mission.mapSeed = 5;
        SetUpBattleOnMap(kExcavationMap);
        game->StartScript();
        ReadTheDrawnGround();
    }

    // The ground model's triangles that face up, as the renderer draws them.
    void ReadTheDrawnGround()
    {
        jrx::CBasicModel* model = window->GetModelManager()->Load(kExcavationGround, false, 0);
        ASSERT_NE(model, nullptr);
        for (int m = 0; m < model->GetMeshCount(); ++m) {
            const jrx::MeshBase& mesh = *model->GetMesh(m);
            for (int g = 0; g < mesh.GetGroupSlots(); ++g) {
                const jrx::SPrimitiveGroup& group = mesh.GetGroup(g);
                for (int i = 0; i + 2 < group.indexCount; i += 3) {
                    STriangle t{};
                    for (int k = 0; k < 3; ++k) {
                        const float* p = mesh.GetVertex(int(group.Index(i + k)));
                        t.corner[k] = {p[0], p[1], p[2]};
                    }
                    triangles.push_back(t);
                }
            }
        }
        EXPECT_TRUE(window->GetModelManager()->ReleaseModel(model, false));
    }
    // The drawn ground's height at (x, y), if a triangle lies over it.
    std::optional<float> DrawnHeight(float x, float y) const
    {
        for (const STriangle& t : triangles) {
            const jrx::SVec3 &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
            const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
            if (std::fabs(det) < 1e-6f) continue;
            const float u = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
            const float v = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
            if (u < -1e-4f || v < -1e-4f || u + v > 1.0f + 1e-4f) continue;
            return u * a.z + v * b.z + (1.0f - u - v) * c.z;
        }
        return std::nullopt;
    }
    // The cover of the map's root component, by its slots in the
    // configuration.
    std::vector<SFootprint> Cover() const
    {
        std::string text;
        tvk::CVirtualFileSystem& fs = *tvk::GetGlobalFileSystem();
        const int handle = fs.Open(kExcavationMap, tvk::fmRead, 1);
        char buffer[4096];
        for (int read; handle >= 0 && (read = fs.Read(handle, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(read));
        if (handle >= 0) fs.Close(handle);
        const size_t root = text.find("NAME excavation\n");
        const std::string block = text.substr(root, text.find("END_OF_COMPONENT", root) - root);
        const std::regex slot(R"(SUBCOMPONENT (\w+) (\d+) (\d+) (\d+) (\d+) (\d+) (\d+) \d+ \d+)");
        std::vector<SFootprint> cover;
        for (std::sregex_iterator it(block.begin(), block.end(), slot), end; it != end; ++it) {
            const auto at = [&it](int i) { return std::stof((*it)[i]); };
            // The barrier's slot holds a rock or a small barrel in one corner.
            if ((*it)[1] == "ground" || (*it)[1] == "house" || (*it)[1] == "barrier") continue;
            cover.push_back({(*it)[1], at(2), at(3), at(2) + at(5), at(3) + at(6), at(4)});
        }
        return cover;
    }
    // The ground floor of the column at world (x, y), if it has one.
    const Field* GroundCell(float x, float y) const
    {
        const FieldMng& grid = *game->GetFieldMng();
        const Field* cell = grid.GetCellAtOrAbove(int32_t(std::floor(x / kColumn)) - grid.StartX(),
                                                  int32_t(std::floor(y / kColumn)) - grid.StartY(), -1000.0f);
        return cell && cell->level == 0 ? cell : nullptr;
    }

    struct STriangle {
        jrx::SVec3 corner[3];
    };
    std::vector<STriangle> triangles;
};

TEST_F(ExcavationGround, TheFloorsFollowTheDrawnDunesAndTheCoverStandsLevelOverClosedCells)
{
    const FieldMng& grid = *game->GetFieldMng();
    float lowest = 1e9f, highest = -1e9f;
    int compared = 0;
    for (const Field& cell : grid.Cells()) {
        if (cell.level != 0 || cell.posInList != 0) continue;
        const jrx::SVec3 at = grid.GetFieldPosition(cell);
        const std::optional<float> drawn = DrawnHeight(at.x, at.y);
        if (!drawn || std::fabs(*drawn - cell.height) > 30.0f) continue;  // a floor of the house
        EXPECT_NEAR(cell.height, *drawn, 1.0f) << "the floor at " << at.x << ", " << at.y;
        lowest = std::min(lowest, cell.height), highest = std::max(highest, cell.height);
        ++compared;
    }
    EXPECT_GT(compared, 700) << "the ground's columns";
    EXPECT_GT(highest - lowest, 30.0f) << "the ground rolls";

    const std::vector<SFootprint> cover = Cover();
    ASSERT_GE(cover.size(), 8u) << "places to hide";
    for (const SFootprint& piece : cover) {
        SCOPED_TRACE(piece.slot);
        for (const float x : {piece.x0, piece.x1})
            for (const float y : {piece.y0, piece.y1}) {
                const std::optional<float> drawn = DrawnHeight(x, y);
                ASSERT_TRUE(drawn.has_value());
                EXPECT_NEAR(*drawn, piece.z, 0.5f) << "stands level on the ground at " << x << ", " << y;
            }
        const float cx = (piece.x0 + piece.x1) / 2, cy = (piece.y0 + piece.y1) / 2;
        const Field* under = GroundCell(cx, cy);
        EXPECT_TRUE(!under || !under->passable) << "the cell under it is closed";
        // A way around: the cells a column beyond each side are open.
        int open = 0;
        for (const auto& [x, y] : {std::pair{piece.x0 - 25, cy}, std::pair{piece.x1 + 25, cy},
                                   std::pair{cx, piece.y0 - 25}, std::pair{cx, piece.y1 + 25}}) {
            const Field* beside = GroundCell(x, y);
            open += beside && beside->passable ? 1 : 0;
        }
        EXPECT_GE(open, 3) << "open around it";
    }
}

}  // namespace
