#pragma once

// Registers a plain view under every template name that the game asks its pools for, unless a view of
// that name is registered already: a subsystem that registers its own view of a name first keeps it,
// and one that registers later replaces the plain one. The world-space widgets (texts, bars, circles)
// get their own views.
void RegisterPoolTemplates();
