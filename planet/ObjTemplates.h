#pragma once

// Registers the world-object templates of the battle: the pickups ("ItemObj", "UnitObj",
// "WeaponObj", "SkillObj"), the escape shuttle's frame ("EscapeObj"), the support capsules
// ("Capsule_00" and every capsule group's template) and the drop effects under pickups
// ("Fx_ObjDrop_01" to "Fx_ObjDrop_04"). Each replaces the plain view of its name.
void RegisterObjTemplates();
