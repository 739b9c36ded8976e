#pragma once

// Registers the unit-pool templates of the squad's helper kinds and their AI variants (named as their
// Unit rows' prefab): the unit parts around each kind's rig and the kind's view. Registering again
// replaces the plain views of the same names.
void RegisterHelperTemplates();
