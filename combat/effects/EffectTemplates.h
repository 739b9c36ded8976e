#pragma once

// Registers one effect template per template name of the Effect rows (replacing the plain pooled
// views of those names): a particle system of its own look on a BaseEffect, a ColorEffect for
// effects that take a request's colour. Call it after the pools' plain templates are registered.
void RegisterEffectTemplates();
