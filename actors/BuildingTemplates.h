#pragma once

// Registers the building-pool templates of the building kinds (named as their Building rows'
// prefab): a rig under "Body", a shadow, a head anchor "UI", a sorting group, a trigger circle and
// the building view. Registering again replaces the plain views of the same names.
void RegisterBuildingTemplates();
