#pragma once

// Registers the unit-pool templates of the monster kinds (named as their Unit rows' prefab): the
// unit parts around each kind's rig, the glow material for elite grades, and the monster view.
// Registering again replaces the plain views of the same names.
void RegisterMonsterTemplates();
