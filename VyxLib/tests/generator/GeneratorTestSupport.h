/*
 * Puts a file system of the test's own in the global place, so that a test can write configuration
 * text, load it by path through a Generator and compare the outcome as one string. The directory
 * is made in SetUp, so files can be written only after it has run. The dump goes through
 * components first and then trees, descending from each root through its slots. It also checks the
 * parent links on its way with EXPECT, so a wrong link fails the running test but does not cut the
 * dump short.
 */
#pragma once
// Test support of the map generator: a folder of fixture files as the global
// file system, and a text dump of what a generator read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "VyxLib/generator/Generator.h"
#include "jrxkit/core/tests/streams/StreamTestSupport.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace generatortest {

// A derived fixture with a SetUp or TearDown of its own has to call these as well, or its files
// would go to a folder the generator does not read from.
class FileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tvk::SetGlobalFileSystem(&folder);
        folder.MakeDirectory("generatortest", 1);
    }
    // Runs before the members are destroyed. Otherwise the global pointer would go on naming
    // folder after its end.
    void TearDown() override { tvk::SetGlobalFileSystem(previous); }

    // Writes `text` as the fixture file `name` (under "generatortest/") and
    // answers its path.
    std::string Write(const std::string& name, const std::string& text)
    {
        // The path is relative to the global file system's root, so the answer can be passed to
        // the generator or named in an INCLUDE line as it is.
        const std::string path = "generatortest/" + name;
        streamtest::WriteBytes(folder, path, text);
        return path;
    }

    // Taken when the fixture is constructed, which is before SetUp replaces the global file
    // system.
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::CVirtualFileSystem folder;
};

// Indents by two spaces a depth. A slot's line lies one step below its node and the options two: a
// node at depth 1 starts at column 2, its slots at 4 and their options, at depth 3, at 6.
inline void DumpNode(std::ostringstream& out, const GeneratorNode& node, int depth)
{
    // A node without a component prints "-". The three flags follow each other without spaces, so
    // 101 means inner and ownCollision are set and building is not.
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << "node " << (node.component ? node.component->name : "-")
        << " angle " << node.angle << " mirror " << node.mirror << " flags " << node.inner << node.building
        << node.ownCollision << " type " << node.logicalType << " rot " << node.rotX << ' ' << node.rotY << " scale "
        << node.scale << " tree " << node.treeIndex << " saves";
    for (const SavedScene& scene : node.savedScenes)
        out << " [" << scene.path << '|' << scene.variantString << '|' << scene.dayTime << ']';
    out << '\n';
    // A slot without options still prints its line, so the number of slots can be read from the
    // dump.
    for (size_t slot = 0; slot < node.slots.size(); ++slot) {
        out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << "slot " << slot << '\n';
        for (const auto& option : node.slots[slot]) {
            EXPECT_EQ(option->parent, &node) << "an option names the node holding it";
            DumpNode(out, *option, depth + 2);
        }
    }
}

inline void DumpComponent(std::ostringstream& out, const Component& component)
{
    out << "component " << component.name << ' ' << component.xsize << 'x' << component.ysize << 'x' << component.zsize
        << " levels " << component.levels << (component.fromInclude ? " included" : "") << '\n';
    // File names stand in quotes so that an empty one shows as '' and cannot be confused with its
    // neighbours.
    for (const ModelVariant& v : component.variants)
        out << "  variant " << v.modelFile << " rot " << v.rotation << " mirror " << v.mirror << " particle "
            << v.isParticle << " dummy '" << v.dummyFile << "' minimap '" << v.minimapFile << "' lmap '"
            << v.lightMapFile << "' bsp '" << v.collisionFile << "' lights '" << v.lightFile << "' '" << v.dayLightFile
            << "' '" << v.nightLightFile << "'\n";
    for (const SubcomponentDesc& s : component.subSlots)
        out << "  sub " << s.name << ' ' << s.posx << ' ' << s.posy << ' ' << s.posz << ' ' << s.xsize << ' ' << s.ysize
            << ' ' << s.zsize << ' ' << s.startlevel << ' ' << s.levels << '\n';
    // All three value lists are printed whatever the type says, so a value stored in the wrong
    // list or a count that does not match shows up.
    for (const ComponentProperty& p : component.properties) {
        out << "  property " << p.name << " type " << p.type << " count " << p.count << ':';
        for (int v : p.ints) out << ' ' << v;
        for (float v : p.floats) out << ' ' << v;
        for (const std::string& v : p.strings) out << ' ' << v;
        out << '\n';
    }
    for (const ComponentSound& s : component.sounds)
        out << "  sound " << s.file << " at " << s.pos[0] << ' ' << s.pos[1] << ' ' << s.pos[2] << " volume "
            << s.volume << '\n';
    for (const ComponentEffect& e : component.effects)
        out << "  effect " << e.file << " at " << e.pos[0] << ' ' << e.pos[1] << ' ' << e.pos[2] << '\n';
}

// Everything a components configuration fills, one line per record.
inline std::string Dump(const Generator& generator)
{
    // The stream keeps its default of six significant digits: 1234567 as a float prints as
    // 1.23457e+06, so smaller differences do not show in a dump.
    std::ostringstream out;
    for (const auto& component : generator.GetComponents()) DumpComponent(out, *component);
    for (const ComponentTree& tree : generator.GetTrees()) {
        out << "tree " << tree.name << (tree.fromInclude ? " included" : "") << '\n';
        EXPECT_EQ(tree.root->parent, tree.root.get()) << "a root is its own parent";
        DumpNode(out, *tree.root, 1);
    }
    out << "primary";
    for (int tree : generator.GetPrimaryTrees()) out << ' ' << tree;
    out << "\nincluded";
    for (const std::string& file : generator.GetIncludedFiles()) out << ' ' << file;
    // Of the light profiles only the number is printed below; a test of their contents has to read
    // them itself.
    const CameraLimits& limits = generator.GetCameraLimits();
    out << "\nskybox '" << generator.GetSkyBoxName() << "'\nlimits " << limits.box.min.x << ' ' << limits.box.min.y
        << ' ' << limits.box.min.z << " to " << limits.box.max.x << ' ' << limits.box.max.y << ' ' << limits.box.max.z
        << " zoom " << limits.zoomRange[0] << ' ' << limits.zoomRange[1] << " angle " << limits.angleRange[0] << ' '
        << limits.angleRange[1] << "\nprofiles " << generator.GetLightProfiles().size() << '\n';
    return out.str();
}

}  // namespace generatortest
