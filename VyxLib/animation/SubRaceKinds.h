#pragma once
// The sub-race kinds by which the animation subjects choose folders and
// settings: the numbers the game database derives from sub-race names
// ("Man" 0 ... "FireballSub" 19, any other name 20).
enum ESubRaceAnimKind : int {
    kKindMan,
    kKindWoman,
    kKindVorekanRebel,
    kKindVorekanOriginal,
    kKindFeralSoldier,
    kKindFeralMystic,
    kKindFeralMistress,
    kKindRobotWalking,
    kKindRobotLevitating,
    kKindRobotWheeled,
    kKindRobotGreatSpider,
    kKindRobotMech,
    kKindVeskaranSub,
    kKindWormSub,
    kKindSpiderSub,
    kKindRollerSub,
    kKindBossSub,
    kKindElementsSub,
    kKindPlantPetSub,
    kKindFireballSub,
    kKindOther
};
