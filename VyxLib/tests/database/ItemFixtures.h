#pragma once
// Texts of item template records for the database tests: whole attack
// records (the strict ones fail without every field) and item templates
// with their 13 plain fields and seven "PTR" entries.
#include <string>

namespace dbtest {

// The fields of the attack record `name` ("Closecombatweapon",
// "Rangedweapon", "Radiusweapon" or "Autonomweapon"), all in file order.
inline std::string AttackFields(const std::string& name)
{
    std::string body;
    if (name == "Closecombatweapon")
        body =
            "accuracy FLT 0.5\nng_useid STR \"FXENERGYBLADE\"\ns_useid STR \"Sounds/EMPTY.wav\"\n"
            "attackspeedatomicskillid STR \"speed\"\n";
    else if (name == "Rangedweapon")
        body =
            "aimingtime INT 4\nisthroughwall BOOL FALSE\nng_useid STR \"fxShot_Pistol\"\n"
            "s_useid STR \"shot.wav\"\naccuracy FLT 0.75\nrange FLT 30\n"
            "aimingspeedatomicskillid STR \"aim\"\nrangeatomicskillid STR \"range\"\nPTR 0\n";
    else if (name == "Radiusweapon")
        body =
            "radius FLT 3\nangle INT 90\nisfragment BOOL TRUE\nisepicenterhit BOOL FALSE\n"
            "isthroughwall BOOL FALSE\nvisiblitytypeid STR \"Seeing\"\nisscanner BOOL FALSE\n";
    else
        body =
            "timetoactivate INT 2\nismine BOOL TRUE\ns_explosionid STR \"boom.wav\"\nng_waveid STR \"fxExploPlasma\"\n"
            "ListOfVisibilityType ARRAY 0\nEND_OF_ListOfVisibilityType\n";
    return body;
}

// The attack record `name` behind "PTR 1"; "PTR 0" when `present` is false.
inline std::string AttackRecord(const std::string& name, bool present = true)
{
    if (!present) return "PTR 0\n";
    return "PTR 1\n" + name + " " + name + " RECORD\n" + AttackFields(name) + "END_OF_" + name + "\n";
}

// The plain fields of an item template in file order.
inline std::string TemplateFields(int id, const std::string& name)
{
    return "id INT " + std::to_string(id) +
           "\nismanufacturable BOOL FALSE\ng_modelid STR \"model\"\ng_ifacemodelid STR \"icon\"\n"
           "startquantity INT 0\nweight FLT 1.5\nifacepriority INT 3\nequipifacecategoryid INT 2\n"
           "isvisible BOOL TRUE\nallowentityid STR \"\"\nequiphandlinggroupIndex INT 0\ntypeIndex INT 1\n"
           "name STR \"" +
           name + "\"\n";
}

// An item template whose seven sub-records are `subRecords` (seven "PTR"
// entries, weapon to manufacture data).
inline std::string ItemTemplate(int id, const std::string& name, const std::string& subRecords)
{
    return "SubItemTemplate RECORD\n" + TemplateFields(id, name) + subRecords + "END_OF_SubItemTemplate\n";
}

// Seven "PTR" entries of which the one at `position` (0 weapon ... 6
// manufacture data) is `record` and the others are absent.
inline std::string OnlySubRecord(int position, const std::string& record)
{
    std::string entries;
    for (int i = 0; i < 7; ++i) entries += i == position ? record : "PTR 0\n";
    return entries;
}

inline std::string ItemTemplateTable(const std::string& elements, int count)
{
    return "ItemTemplate RECORD\nListOfItemTemplate ARRAY " + std::to_string(count) + "\n" + elements +
           "END_OF_ListOfItemTemplate\nEND_OF_ItemTemplate\n";
}

}  // namespace dbtest
