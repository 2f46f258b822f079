/*
 * Supplies body descriptions as text held in memory, so a caller needs no file on disk. Two are
 * raw string literals; the third is assembled by Humanoid15() from the rows of kHumanoid15. That
 * function adds up the joint entries for the DOF line and then calls Bone() for row 0, which calls
 * itself for the rows that name it as parent, so the nesting of the bone blocks comes from the
 * parent indices alone. In all three texts DOF equals the sum over the joints: 7 for SIX_DOF, 4
 * for BALL_SOCKET and 1 for HINGE.
 */
#pragma once
// Small body files for the ragdoll tests, the fuzz seeds and the benchmark:
// "pendulum" (a free root capsule and one capsule on a hinge), "chain" (a
// free root, ball joints and hinges with every limit and collision-info
// form) and "humanoid15" (15 capsules with levels of detail 0, 6 and 7 and
// collision groups, written from a table).
#include <cstdio>
#include <string>

namespace body_fixtures {

// DOF 8 is 7 for the SIX_DOF joint plus 1 for the hinge, so adding a joint means changing that
// line too. Rotations are written w first: 1 0 0 0 is no turn. Everything between the raw string
// delimiters belongs to the text, including the line that opens with a semicolon, so a C++ comment
// placed in there would become input.
inline const char* const kPendulum = R"(; a capsule swinging on a hinge below a free root capsule
BEGIN_BODY
  NAME "pendulum"
  DOF 8
  SKELETON_NAME "pendulum_skeleton"
  BEGIN_BONE_TREE
    BEGIN_BONE
      NAME "root"
      BEGIN_CHILDS 1
        JOINT_TYPE SIX_DOF
        BEGIN_JOINT
          TRANSFORM_FROM_PARENT 1 0 0 0  0 0 100
          CHILD_BONE BONE_TYPE CAPSULE
          BEGIN_BONE
            NAME "anchor"
            DIMENSIONS BEGIN_DIMENSIONS AXIS 10 0 0 RADIUS 2 END_DIMENSIONS
            CENTER_OF_MASS 5 0 0
            BEGIN_CHILDS 1
              JOINT_TYPE HINGE
              BEGIN_JOINT
                TRANSFORM_FROM_PARENT 1 0 0 0  5 0 0
                LIMITS BEGIN_LIMITS ANGLE_MIN -90 ANGLE_MAX 90 END_LIMITS
                CHILD_BONE BONE_TYPE CAPSULE
                BEGIN_BONE
                  NAME "bob"
                  DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 -30 RADIUS 3 END_DIMENSIONS
                  CENTER_OF_MASS 0 0 -15
                  BEGIN_CHILDS 0
                  END_CHILDS
                END_BONE
              END_JOINT
            END_CHILDS
          END_BONE
        END_JOINT
      END_CHILDS
    END_BONE
  END_BONE_TREE
END_BODY
)";

// DOF 17 is 7 + 4 + 1 + 4 + 1 for the joints of c0 to c4. Collision stiffness appears as RIGIDITY
// alone, as COLLISION_K with COLLISION_C, as a SPRING block followed by RIGIDITY, and as RIGIDITY
// with DAMPING, while c4 has no such block. The joints likewise differ in carrying LOD_MAX, LOD 3,
// FIXED or LOD_NEVER. The rotation 2 0 0 0 is not of unit length, and 0.7071068 0 0 0.7071068 is a
// quarter turn about z. Making the links uniform would drop these cases.
inline const char* const kChain = R"(BEGIN_BODY
  NAME "chain"
  DOF 17
  IS_FREE
  RADIUS 12345
  APPLICABLE_FORCES 1023
  BEGIN_BONE_TREE
    BEGIN_BONE
      BEGIN_CHILDS 1
        JOINT_TYPE SIX_DOF
        BEGIN_JOINT
          LIMITS BEGIN_LIMITS END_LIMITS
          CHILD_BONE BONE_TYPE CAPSULE
          BEGIN_BONE
            NAME "c0"
            DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 20 RADIUS 4 END_DIMENSIONS
            COLLISION_INFO BEGIN_COLLISION_INFO RIGIDITY 2 END_COLLISION_INFO
            CENTER_OF_MASS 0 0 10
            MASS 3
            BEGIN_CHILDS 1
              JOINT_TYPE BALL_SOCKET
              BEGIN_JOINT
                TRANSFORM_FROM_PARENT 2 0 0 0  0 0 10
                FRICTION 50
                ANIM_JOINT_INDEX 4
                ANIM_JOINT_ROTATION 0 0 0 1
                LOD_MAX
                LIMITS
                  BEGIN_LIMITS
                    SWING_LIMITS_K 200 SWING_LIMITS_C 30
                    SWING_MIN 0 SWING_MAX 60
                    TWIST_LIMITS BEGIN_SPRING RIGIDITY 0.2 DAMPING 0.5 END_SPRING
                    TWIST_MIN -45 TWIST_MAX 30
                  END_LIMITS
                CHILD_BONE BONE_TYPE CAPSULE
                BEGIN_BONE
                  NAME "c1"
                  DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 15 RADIUS 3 END_DIMENSIONS
                  COLLISION_INFO BEGIN_COLLISION_INFO COLLISION_K 0.02 COLLISION_C 0.001 END_COLLISION_INFO
                  COLLISION_GROUP 5
                  CENTER_OF_MASS 0 0 7.5
                  BEGIN_CHILDS 1
                    JOINT_TYPE HINGE
                    BEGIN_JOINT
                      TRANSFORM_FROM_PARENT 0.7071068 0 0 0.7071068  0 0 7.5
                      LOD 3
                      LIMITS
                        BEGIN_LIMITS
                          FREE_LIMITS_K 500 FREE_LIMITS_C 20
                          ANGLE_MIN -10 ANGLE_MAX 120
                        END_LIMITS
                      CHILD_BONE BONE_TYPE CAPSULE
                      BEGIN_BONE
                        NAME "c2"
                        ANIM_BONE_NAME "forearm"
                        DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 12 RADIUS 2.5 END_DIMENSIONS
                        COLLISION_INFO
                          BEGIN_COLLISION_INFO
                            SPRING BEGIN_SPRING K 0.5 C 0.05 END_SPRING
                            RIGIDITY 9
                          END_COLLISION_INFO
                        CENTER_OF_MASS 0 0 6
                        BEGIN_CHILDS 1
                          JOINT_TYPE BALL_SOCKET
                          BEGIN_JOINT
                            TRANSFORM_FROM_PARENT 1 0 0 0  0 0 6
                            FIXED
                            LIMITS BEGIN_LIMITS SWING_LIMITS BEGIN_SPRING K 0.3 C 0.01 END_SPRING SWING_MAX 90 END_LIMITS
                            CHILD_BONE BONE_TYPE CAPSULE
                            BEGIN_BONE
                              NAME "c3"
                              DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 10 RADIUS 2 END_DIMENSIONS
                              COLLISION_INFO BEGIN_COLLISION_INFO RIGIDITY 1 DAMPING 0.2 END_COLLISION_INFO
                              CENTER_OF_MASS 0 0 5
                              BEGIN_CHILDS 1
                                JOINT_TYPE HINGE
                                BEGIN_JOINT
                                  TRANSFORM_FROM_PARENT 1 0 0 0  0 0 5
                                  LOD_NEVER
                                  LIMITS BEGIN_LIMITS ANGLE_LIMITS BEGIN_SPRING RIGIDITY 0.3 DAMPING 0.7 END_SPRING ANGLE_MIN -30 ANGLE_MAX 30 END_LIMITS
                                  CHILD_BONE BONE_TYPE CAPSULE
                                  BEGIN_BONE
                                    NAME "c4"
                                    IS_OFF
                                    DIMENSIONS BEGIN_DIMENSIONS AXIS 0 0 8 RADIUS 1.5 END_DIMENSIONS
                                    CENTER_OF_MASS 0 0 4
                                    BEGIN_CHILDS 0 END_CHILDS
                                  END_BONE
                                END_JOINT
                              END_CHILDS
                            END_BONE
                          END_JOINT
                        END_CHILDS
                      END_BONE
                    END_JOINT
                  END_CHILDS
                END_BONE
              END_JOINT
            END_CHILDS
          END_BONE
        END_JOINT
      END_CHILDS
    END_BONE
  END_BONE_TREE
END_BODY
)";

// One capsule of the humanoid: its parent (-1: the root bone), joint kind,
// joint position in the parent frame, capsule axis (centred on the centre
// of mass axis / 2), radius, level of detail and collision group.
struct SHumanoidBone {
    const char* name;
    // A row number in kHumanoid15. Inserting a row in the middle shifts the rows below it, so the
    // parent values that point at them must be raised as well.
    int parent;
    // Copied into the text as it stands and compared by exact spelling in Entries() and Limits().
    const char* jointType;
    float px, py, pz;
    float ax, ay, az;
    float radius;
    int lod;
    int group;
};

// Each parent stands above its children, which keeps the recursion in Bone() finite. The rows are
// also in depth-first order, so a row's index is its place among the capsules in the text. Most
// joints sit at the tip of the parent's axis, such as the spine at z 12 on a pelvis with axis 0 0
// 12; upper arms and thighs are set off sideways along y instead. The two sides are not mirror
// images: only the left arm has a hand and only the right leg has a foot.
inline const SHumanoidBone kHumanoid15[] = {
    {"pelvis", -1, "SIX_DOF", 0, 0, 95, 0, 0, 12, 12, 0, 127},
    {"spine", 0, "BALL_SOCKET", 0, 0, 12, 0, 0, 18, 11, 6, 127},
    {"chest", 1, "BALL_SOCKET", 0, 0, 18, 0, 0, 16, 13, 7, 127},
    {"neck", 2, "BALL_SOCKET", 0, 0, 16, 0, 0, 6, 4, 6, 2},
    {"head", 3, "HINGE", 0, 0, 6, 0, 0, 14, 9, 0, 127},
    {"l_upperarm", 2, "BALL_SOCKET", 0, 18, 14, 0, 28, 0, 5, 0, 3},
    {"l_forearm", 5, "HINGE", 0, 28, 0, 0, 25, 0, 4, 0, 3},
    {"l_hand", 6, "HINGE", 0, 25, 0, 0, 9, 0, 3, 7, 3},
    {"r_upperarm", 2, "BALL_SOCKET", 0, -18, 14, 0, -28, 0, 5, 0, 3},
    {"r_forearm", 8, "HINGE", 0, -28, 0, 0, -25, 0, 4, 0, 3},
    {"l_thigh", 0, "BALL_SOCKET", 0, 9, 0, 0, 0, -42, 7, 0, 127},
    {"l_shin", 10, "HINGE", 0, 0, -42, 0, 0, -40, 5, 0, 127},
    {"r_thigh", 0, "BALL_SOCKET", 0, -9, 0, 0, 0, -42, 7, 0, 127},
    {"r_shin", 12, "HINGE", 0, 0, -42, 0, 0, -40, 5, 0, 127},
    {"r_foot", 13, "HINGE", 0, 0, -40, 12, 0, 0, 4, 6, 1},
};

namespace detail {

// Takes %g conversions only, because the arguments are doubles; integers passed in are converted
// and print without a decimal point, so 7 gives "7". Arguments the format doesn't use are ignored.
// The result is cut at 159 characters, so keep each piece short and join the pieces outside.
inline std::string Format(const char* format, double a = 0, double b = 0, double c = 0)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Number of state entries a joint adds to DOF. Any kind other than the two named here counts as 4,
// so a new joint kind needs its own case.
inline int Entries(const char* jointType)
{
    return std::string(jointType) == "SIX_DOF" ? 7 : (std::string(jointType) == "HINGE" ? 1 : 4);
}

// Gives every hinge the same range and every ball joint the same cone and twist. Other kinds get
// an empty block rather than no block, so the LIMITS keyword is present for each joint.
inline std::string Limits(const char* jointType)
{
    const std::string kind(jointType);
    if (kind == "HINGE") return "LIMITS BEGIN_LIMITS ANGLE_MIN -5 ANGLE_MAX 140 END_LIMITS\n";
    if (kind == "BALL_SOCKET") return "LIMITS BEGIN_LIMITS SWING_MAX 70 TWIST_MIN -40 TWIST_MAX 40 END_LIMITS\n";
    return "LIMITS BEGIN_LIMITS END_LIMITS\n";
}

// Writes the joint that leads to this row's capsule, the capsule itself and then its whole
// subtree, all as one closed JOINT_TYPE ... END_JOINT block. The caller only has to place that
// block between BEGIN_CHILDS and END_CHILDS.
inline std::string Bone(int index)
{
    const SHumanoidBone& b = kHumanoid15[index];
    std::string text = "JOINT_TYPE " + std::string(b.jointType) + "\nBEGIN_JOINT\n";
    // No joint is turned against its parent, so all bone frames are parallel and the table can
    // give every axis in the same directions.
    text += Format("TRANSFORM_FROM_PARENT 1 0 0 0 %g %g %g\n", b.px, b.py, b.pz);
    text += Format("LOD %g\n", b.lod) + Format("ANIM_JOINT_INDEX %g\n", index) + Limits(b.jointType);
    text += "CHILD_BONE BONE_TYPE CAPSULE\nBEGIN_BONE\nNAME \"" + std::string(b.name) + "\"\n";
    // The line is built in two calls because Format() takes three numbers at most.
    text += Format("DIMENSIONS BEGIN_DIMENSIONS AXIS %g %g %g", b.ax, b.ay, b.az);
    text += Format(" RADIUS %g END_DIMENSIONS\n", b.radius);
    text += Format("COLLISION_GROUP %g\n", b.group);
    // Halfway along the axis: a thigh with axis 0 0 -42 gets 0 0 -21.
    text += Format("CENTER_OF_MASS %g %g %g\n", b.ax / 2, b.ay / 2, b.az / 2);
    // The children are gathered in a separate string because BEGIN_CHILDS states their number
    // before the first of them. For the pelvis the count is 3: the spine and both thighs.
    std::string children;
    int count = 0;
    for (int i = 0; i < static_cast<int>(std::size(kHumanoid15)); ++i)
        if (kHumanoid15[i].parent == index) {
            children += Bone(i);
            ++count;
        }
    // A leaf such as the head gets BEGIN_CHILDS 0 directly followed by END_CHILDS.
    text += Format("BEGIN_CHILDS %g\n", count) + children + "END_CHILDS\nEND_BONE\nEND_JOINT\n";
    return text;
}

}  // namespace detail

// The humanoid as a body file.
inline std::string Humanoid15()
{
    // Taken from the table, so it follows changes to the rows: one SIX_DOF, seven ball joints and
    // seven hinges give 7 + 28 + 7 = 42.
    int dof = 0;
    for (const SHumanoidBone& b : kHumanoid15) dof += detail::Entries(b.jointType);
    std::string text = "BEGIN_BODY\nNAME \"humanoid15\"\n" + detail::Format("DOF %g\n", dof);
    // The outer bone has a fixed child count of 1 and only row 0 is started from here. A second
    // row with parent -1 would be added to DOF but never written.
    text += "BEGIN_BONE_TREE\nBEGIN_BONE\nNAME \"root\"\nBEGIN_CHILDS 1\n" + detail::Bone(0);
    text += "END_CHILDS\nEND_BONE\nEND_BONE_TREE\nEND_BODY\n";
    return text;
}

}  // namespace body_fixtures
