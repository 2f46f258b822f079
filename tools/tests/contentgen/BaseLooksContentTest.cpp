// The base's buildings as the game data archive holds them, read back
// through the engine's own readers: every kind of the building table names
// a model of its own that loads, stands on the ground inside the cells its
// size covers, shows more than one colour of its texture, and is not the same shape
// as another kind's.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "tools/contentgen/ContentManagers.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr float kCell = 1000.0f;

class BaseLooksContentTest : public testing::Test {
protected:
    BaseLooksContentTest()
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
    }
    ~BaseLooksContentTest() override { tvk::SetGlobalFileSystem(previous); }

    std::string Read(const char* path)
    {
        std::string text;
        const int handle = archive.Open(path, tvk::fmRead, 1);
        char buffer[4096];
        for (int read; handle >= 0 && (read = archive.Read(handle, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(read));
        if (handle >= 0) archive.Close(handle);
        return text;
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    contentgen::CContentManagers managers;
};

struct SKind {
    std::string name, model;
    int size = 0;
};

TEST_F(BaseLooksContentTest, EveryBuildingKindHasAModelOfItsOwnInsideItsCells)
{
    const std::string table = Read("Game/Configs/Strategic/Buildings/Building.txt");
    const std::regex record(R"re(size INT (\d+)[^]*?g_modelid STR "([^"]*)"[^]*?name STR "([^"]*)")re");
    std::vector<SKind> kinds;
    for (std::sregex_iterator it(table.begin(), table.end(), record), end; it != end; ++it)
        kinds.push_back({(*it)[3], (*it)[2], std::stoi((*it)[1])});
    ASSERT_GE(kinds.size(), 20u);

    std::set<std::string> models;
    std::map<std::string, std::string> shapes;  // a shape's outline -> its kind
    for (const SKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(kind.model.empty()) << "a model of its own";
        EXPECT_TRUE(models.insert(kind.model).second) << kind.model << " is another kind's";
        jrx::CBasicModel* model = managers.models->Load(kind.model.c_str(), false, 0);
        ASSERT_NE(model, nullptr) << kind.model;
        jrx::SVec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        int vertices = 0;
        std::set<std::pair<float, float>> swatches;  // the texture points its faces show
        for (int m = 0; m < model->GetMeshCount(); ++m) {
            const jrx::MeshBase& mesh = *model->GetMesh(m);
            EXPECT_EQ(managers.materials.GetTextureCount(model->GetMaterialId(m)), 1) << "mesh " << m;
            low = {std::min(low.x, mesh.GetBoxMin().x), std::min(low.y, mesh.GetBoxMin().y),
                   std::min(low.z, mesh.GetBoxMin().z)};
            high = {std::max(high.x, mesh.GetBoxMax().x), std::max(high.y, mesh.GetBoxMax().y),
                    std::max(high.z, mesh.GetBoxMax().z)};
            vertices += mesh.GetVertexCount();
            for (int v = 0; v < mesh.GetVertexCount(); ++v) {
                const float* p = mesh.GetVertex(v);
                swatches.insert({p[3], p[4]});
            }
        }
        EXPECT_GE(swatches.size(), 2u) << "coloured in parts";
        // From the first cell's centre over `size` cells each way.
        const float from = -kCell / 2, to = kCell * float(kind.size) - kCell / 2;
        EXPECT_GE(low.x, from);
        EXPECT_GE(low.y, from);
        EXPECT_LE(high.x, to);
        EXPECT_LE(high.y, to);
        EXPECT_GT(high.x - low.x, 0.6f * (to - from)) << "fills its cells";
        EXPECT_EQ(low.z, 0.0f) << "stands on the ground";
        EXPECT_GT(high.z, 150.0f);
        const std::string outline =
            std::to_string(int(high.z)) + " " + std::to_string(vertices) + " " + std::to_string(model->GetMeshCount());
        const auto [same, fresh] = shapes.emplace(outline, kind.name);
        EXPECT_TRUE(fresh) << "the same shape as " << same->second;
        EXPECT_TRUE(managers.models->ReleaseModel(model, false));
    }
}

}  // namespace
