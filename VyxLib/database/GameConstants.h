#pragma once
// The game's tuning numbers as globals: one float per named constant of the
// constant table ("Game/Configs/Constant.txt"), named after it, which the
// strategic and tactical code read. CConstantList::CopyToGlobals fills them
// after every load of the table and every difficulty selection; each holds 0
// until a load finds its name, and keeps its last value when a later table
// lacks the name. Every value is a float, also where the name suggests a
// count. Main thread only.
//
// Names that are no identifier spell "&" as "And"
// (GunSizeAndDistanceNormalizer holds "GunSize&DistanceNormalizer").
#include "jrxkit/core/math/Vector.h"

// The named constants in copy order, grouped by the code that reads them:
// X(identifier) for a constant of that name, X_NAMED(identifier, "name")
// where the name is no identifier.
// clang-format off
#define VYX_GAME_CONSTANTS(X, X_NAMED) \
    /* Perception and skill (tactical perception, unit creation) */ \
    X(LooseDetectionTreshold) \
    X(AverageSkill) \
    X(DefaultSkillWeightBase) \
    X(minLengthForRapidDetection) \
    X(detectionInertia) \
    X(fireShiningDuration) \
    X(pauseBetweenTwoEnemySpottingMessages) \
    /* Firearm hits (tactical combat) */ \
    X(GunChanceToHitExp) \
    X_NAMED(GunSizeAndDistanceNormalizer, "GunSize&DistanceNormalizer") \
    X(GunSkillContestExp) \
    X_NAMED(GunDistanceAndSizeExp, "GunDistance&SizeExp") \
    X(GunTargetMovingExp) \
    X(GunCriticalHit) \
    X(RangePenaltyTreshold) \
    X(fallingProbabilityOnHit) \
    X(criticalDmgCoef) \
    X(CloseCombatRange) \
    /* Melee hits */ \
    X(SwordSizeExp) \
    X(SwordChanceToHitExp) \
    X(SwordCriticalHit) \
    /* Thrown and ballistic weapons */ \
    X(grenadeDeviation) \
    X(GrenadeChanceToHitExp) \
    X_NAMED(GrenadeDistanceAndSizeExp, "GrenadeDistance&SizeExp") \
    X(GrenadeSizeDowngrader) \
    X(GrenadeDodgeExp) \
    X(GrenadeFinalDeviation) \
    X(GrenadeAccuracyExp) \
    X(RangeBalisticTreshold) \
    X(RangeRocketTreshold) \
    X(GrenadeDeviationTreshold) \
    X(GaussianCubesNumber) \
    /* Flamethrowers and pellets */ \
    X(flamethrowerAimingTime) \
    X(FlamethrowerSizeDowngrader) \
    X(FlamethrowerDodgeExp) \
    X(FlamethrowerChanceToHitExp) \
    X_NAMED(FlamethrowerDistanceAndSizeExp, "FlamethrowerDistance&SizeExp") \
    X(FlamethrowerAccuracyExp) \
    X(FlamethrowerDeviation) \
    X(MinProbForPellets) \
    /* Action timing of tactical units and the battle speed */ \
    X(DEFAULT_TIME_KOEF) \
    X(DEFAULT_STEP_TIME) \
    X(DEFAULT_CROSS_STEP_TIME) \
    X(DEFAULT_MOVE_END_TIME) \
    X(DEFAULT_KNEEL_TIME) \
    X(DEFAULT_PRONE_TIME) \
    X(DEFAULT_USE_DOOR_TIME) \
    X(DEFAULT_ROTATE_TIME) \
    X(DEFAULT_FIRE_TRANS_TIME) \
    X(DEFAULT_FIRE_UNTRANS_TIME) \
    X(DEFAULT_FIRE_SHOOT_TIME) \
    X(DEFAULT_STAND_UP_TIME) \
    X(DEFAULT_DYING_TIME) \
    X(DEFAULT_EQUIP_TIME) \
    X(DEFAULT_EQUIP_GROUND_TIME) \
    X(AverageAttackPreDelay) \
    X(AverageMovePreDelay) \
    X(minProbabilityToAllowAim) \
    X(DEFAULT_GAME_SPEED) \
    X(UndeployTime) \
    /* Other battle rules */ \
    X(EUdefaultLevelUpPoints) \
    X(DmgModToEnemy) \
    X(DmgModFromEnemy) \
    X(RegenerationLimit) \
    X(FriendlyFireWeight) \
    X(FriendlyFireAngle) \
    X(GunmanHandLength) \
    X(SizeDowngraderInDetection) \
    /* Battle camera */ \
    X(MinZoomDistance) \
    X(MaxZoomDistance) \
    X(MinTiltNear) \
    X(MaxTiltNear) \
    X(MinTiltFar) \
    X(MaxTiltFar) \
    X(AutoZoomWeight) \
    /* Strategic experience and work (research, manufacture, building) */ \
    X(LevExpAmount) \
    X(LevExpBase) \
    X(ResExpAmount) \
    X(ResExpBonusAmount) \
    X(ResExpSpecModifierNone) \
    X(ResExpSpecModifierMinor) \
    X(ResExpSpecModifierMajor) \
    X(SBuildExpAmount) \
    X(SBuildExpBonusAmount) \
    X(AssExpAmount) \
    X(ManExpAmount) \
    X(AssExpBonusAmount) \
    X(ManExpBonusAmount) \
    X(ManExpFirstAmount) \
    X(TBuildExpAmount) \
    X(TBuildExpBonusAmount) \
    X(TCivilExpAmount) \
    X(TCivilExpBonusAmount) \
    X(CreatureWeight) \
    X(VYXcapacity) \
    X(manufactBoosterEffectBase) \
    X(technicianManufactExpBase) \
    X(ManufacturingTimeMod) \
    X(researchBoosterEffectBase) \
    X(scientistReserchingExpBase) \
    X(ResearchTimeMod) \
    X(buildStationBoosterEffectBase) \
    X(technicianBuildStationExpBase) \
    X(scientistBuildStationExpBase) \
    X(buildBaseBoosterEffectBase) \
    X(technicianBuildBaseExpBase) \
    X(ResearchDurationBoostPerDay) \
    /* Healing, training and repair */ \
    X(HealingNormal) \
    X(HealingWard) \
    X(HealingHospital) \
    X(HealingLimit) \
    X(TrainingSpeed) \
    X(TrainingDecay) \
    X(HPPercentNoMission) \
    X(VeskaranRobotRepair) \
    X(RobotRepair) \
    /* Experience earned in battle */ \
    X(MilExpHitInfl) \
    X(MilExpHitRcvd) \
    X(MilExpDmgInfl) \
    X(MilExpDmgRcvd) \
    X(SciExpHelpInfl) \
    X(TecExpHelpInfl) \
    X(MilExpHelpRcvd) \
    X(SciExpTreatInfl) \
    X(TecExpTreatInfl) \
    X(MilExpTreatRcvd) \
    X(MilExpEnemyBasic) \
    X(MilExpEnemyPerLevel) \
    X(TecExpMinePlace) \
    X(TecExpMineDestroy) \
    X(ExpNumberDegrader) \
    X(MilExpUse) \
    X(MilExpEnemyBonus) \
    X(MilExpBasicBonus) \
    X(SciExpBasicBonus) \
    X(TecExpBasicBonus) \
    X(ExpTimeBonusPerDay) \
    /* Campaign, diplomacy, mission choice and hostility */ \
    X(minTimeDiplomacyPeriod) \
    X(maxTimeDiplomacyPeriod) \
    X(WildWarDuration) \
    X(IgnoreHelpMission) \
    X(FactionSpreading) \
    X(MaxGameDays) \
    X(missionChooseBalancing) \
    X(terraformExponent) \
    X(WrongTerrainType) \
    X(AlternativeTerrainType) \
    X(MissionMapWasPlayed) \
    X(SceneTemplateWasPlayed) \
    X(GroundTypeWasPlayed) \
    X(developmentLevelExponent) \
    X(AverageStrength) \
    X(StrDowngraderForHostilityhost) \
    X(HostilitySuitBase) \
    X(HostilityTerBase) \
    X(AutoSuitDamage) \
    X(Terraform1) \
    X(Terraform2) \
    X(HostilityBonus) \
    /* Lifetimes of strategic missions */ \
    X(MissionLifetimeDefense) \
    X(MissionLifetimeExpeditionArrive) \
    X(MissionLifetimeVeskaranArrive) \
    X(MissionLifetimeFeralsArrive) \
    X(MissionLifetimeFirstGate) \
    X(MissionLifetimeFirstGateDestroy) \
    X(MissionLifetimeGateDefense) \
    X(MissionLifetimeGateDestroy) \
    X(MissionLifetimeVeskaranRescue) \
    X(MissionLifetimeAttack) \
    X(MissionLifetimeRadar) \
    X(MissionLifetimeCapture) \
    X(RaidDestroy) \
    /* Hostility of battle opponents and fleeing (tactical AI) */ \
    X(HostBasicMagnitude) \
    X(HostLevelMagnitude) \
    X(HostArmourManitude) \
    X(HostSizeMagnitude) \
    X(HostWeaponDouble) \
    X(HostWeaponSingle) \
    X(HostWeaponNone) \
    X(HostLevelBoost) \
    X(FleeingTime) \
    X(TimeBetweenFleeings) \
    /* Strategic clock speeds and experience scaling */ \
    X(GameSpeed1) \
    X(GameSpeed2) \
    X(GameSpeed3) \
    X(ExperienceMod) \
    /* Sound levels and distances */ \
    X(SFXVolumeMovement) \
    X(SFXVolumeShoot) \
    X(SFXVolumeReload) \
    X(SFXVolumeCollision) \
    X(SFXVolumeEnvironment) \
    X(SFXVolumeBackground) \
    X(SoundRefDistance) \
    X(SoundMaxDistance) \
    X(SoundRollOffFactor) \
    X(EnvSoundRefDistance) \
    X(EnvSoundMaxDistance) \
    X(EnvSoundRollOffFactor) \
    /* Station attack */ \
    X(ConstructedStationAttack)
// clang-format on

#define VYX_DECLARE_GAME_CONSTANT(identifier) extern float identifier;
#define VYX_DECLARE_NAMED_GAME_CONSTANT(identifier, name) extern float identifier;
VYX_GAME_CONSTANTS(VYX_DECLARE_GAME_CONSTANT, VYX_DECLARE_NAMED_GAME_CONSTANT)
#undef VYX_DECLARE_GAME_CONSTANT
#undef VYX_DECLARE_NAMED_GAME_CONSTANT

// The colours of the interface bars, red, green and blue in 0..1, set after
// every load of the constant table (0 before the first).
extern jrx::SVec3 BarGreen;
extern jrx::SVec3 BarBlue;
extern jrx::SVec3 BarRed;
extern jrx::SVec3 BarBlack;

namespace db {

// One named constant: its name in the table and its global.
struct SNamedConstant {
    const char* name;
    float* global;
};
constexpr int kNamedConstants = 198;
// In copy order.
extern const SNamedConstant kNamedConstantGlobals[kNamedConstants];

// A colour constant's value read as the decimal number RRGGBB: each pair of
// digits over 100 gives red, green and blue. Only the integer part counts,
// limited to 0..999999 (a negative value or NaN reads as 0), so each
// component lies in 0..0.99.
jrx::SVec3 DecodeColour(float value);

// Sets the four bar colours of the interface.
void SetBarColours();

}  // namespace db
