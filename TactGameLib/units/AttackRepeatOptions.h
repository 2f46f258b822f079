#pragma once
// What the tactical options page says about attacks the unit makes again
// on its own, by the weapon's kind: firearms (pistols, rifles, shotguns and
// other guns), launchers and throwing weapons. `refill` is the kind's
// auto-reload switch (a used-up hand takes a like item), `repeat` its
// auto-repeat switch. Both false without options or weapon.
class CItem;

struct SRepeatOptions {
    bool refill = false;
    bool repeat = false;
};

SRepeatOptions GetRepeatOptions(const CItem* weapon);
