#pragma once
// Hand-written fixtures of the skinned-mesh tests: a two-bone rig whose
// child is listed before its parent and turns by 0, 45 and 90 degrees, and a
// skinned MESH block whose SKIN link names both bones over eight weighted
// vertices (no bones, one, two, and repeated combinations).
#include <string>

namespace skintest {

inline std::string RigText()
{
    return "SKELETON \"Rig\"\n"
           "  EXPORT_VERSION 3\n"
           "  SOURCE_FILE \"rig.src\"\n"
           "  BONE \"Forearm\"\n"
           "    PARENT \"Upper\"\n"
           "    PIVOT\n"
           "    1 0 0 10\n    0 1 0 20\n    0 0 1 30\n    0 0 0 1\n"
           "    ANIMATION 3\n"
           "    1 0 0 10\n    0 1 0 20\n    0 0 1 30\n    0 0 0 1\n"
           "    0.707106781 -0.707106781 0 10\n    0.707106781 0.707106781 0 20\n    0 0 1 30\n    0 0 0 1\n"
           "    0 -1 0 10\n    1 0 0 20\n    0 0 1 30\n    0 0 0 1\n"
           "    END_OF_ANIMATION\n"
           "  END_OF_BONE \"Forearm\"\n"
           "  BONE \"Upper\"\n"
           "    PIVOT\n"
           "    1 0 0 5\n    0 0 -1 -7\n    0 1 0 2\n    0 0 0 1\n"
           "  END_OF_BONE \"Upper\"\n"
           "END_OF_SKELETON\n";
}

// The LINKINFO block of the two bones; their pivots are rigid and
// asymmetric so that an order slip shows.
inline std::string SkinLinkText()
{
    return "LINKINFO\n"
           "  LINK_TYPE SKIN\n"
           "    BONES 2\n"
           "      BONE \"Upper\" PIVOT 0 -1 0 1  1 0 0 2  0 0 1 3  0 0 0 1 END_OF_BONE\n"
           "      BONE \"Forearm\" PIVOT 1 0 0 -4  0 0 1 5  0 -1 0 6  0 0 0 1 END_OF_BONE\n"
           "    END_OF_BONES\n"
           "  END_OF_LINKINFO\n";
}

// Position, texture set 0 and normal per vertex, then the weights.
inline std::string SkinVertexLines()
{
    return "WVERTS 8\n"
           "  1 2 3      0 0      0.6 0 0.8     0\n"
           "  -1 0.5 2   1 0      0 0.8 -0.6    1 1 \"Upper\"\n"
           "  3 -2 1     1 1      0 0 1         1 1 \"Forearm\"\n"
           "  0.5 4 -1   0 1      0.8 0.6 0     2 0.25 \"Upper\" 0.75 \"Forearm\"\n"
           "  2 2 2      0.5 0.5  0 1 0         2 0.5 \"Forearm\" 0.5 \"Upper\"\n"
           "  -3 1 0     0.2 0.1  1 0 0         2 0.25 \"Upper\" 0.75 \"Forearm\"\n"
           "  4 -1 -2    0.3 0.9  0 -0.6 0.8    2 0.6 \"Upper\" 0.4 \"Forearm\"\n"
           "  0 0 5      0.7 0.7  -0.8 0 0.6    1 1 \"Forearm\"\n";
}

inline std::string SkinGroupsText()
{
    return "PRIMITIVE_GEOMETRY_GROUPS 2\n"
           "  GROUP 0 TYPE_LIST\n  COUNT 6\n  0 1 2 2 3 0\n  END_OF_GROUP 0\n"
           "  GROUP 1 TYPE_STRIP\n  COUNT 4\n  4 5 6 7\n  END_OF_GROUP 1\n";
}

inline std::string SkinMeshText()
{
    return "\"arm\"\n" + SkinLinkText() + "FIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\n" + SkinVertexLines() +
           SkinGroupsText() + "END_OF_MESH \"arm\"\n";
}

}  // namespace skintest
