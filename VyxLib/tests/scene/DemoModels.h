#pragma once
// The models of the demo scene in the packed content that the scene and
// generator tests load.
namespace demomodels {

constexpr const char* kCrate = "Scenes/Demo/Crate.mdl";
constexpr const char* kStalk = "Scenes/Demo/Stalk.mdl";
constexpr const char* kGround = "Scenes/Demo/Ground.mdl";

}  // namespace demomodels
