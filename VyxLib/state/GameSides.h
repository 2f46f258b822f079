#pragma once
// The sides of the strategic game: owners of territories, attackers and
// defenders of missions and the index of the fraction objects. The game
// database names factions, contracts and place purposes by them.
enum EGameSide {
    gsNobody = 0,
    gsHuman = 1,
    gsVeskaran = 2,
    gsRetRebel = 3,
    gsRetExpedition = 4,
    gsFerals = 5,
    gsNatureForces = 6,
    gsRobots = 7,
    gsSkarnians = 8,
    gsServants = 9,
    gsLast = 10
};

// The kinds of mission an objective is drawn for.
enum EObjectiveMetatype { omtAttack = 0, omtDefense = 1, omtAttackHelp = 2, omtDefenseHelp = 3, omtLast = 4 };
