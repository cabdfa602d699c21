// The two builds of the animation model.  The editor and the generator
// compile the same sources; the build defines VELTO_EDITOR=1 or
// VELTO_GENERATOR=1 and the few differences are taken from here.
#ifndef MODEL_FLAVOUR_H
#define MODEL_FLAVOUR_H

#if defined(VELTO_EDITOR) && VELTO_EDITOR
#define VELTO_IS_EDITOR 1
#elif defined(VELTO_GENERATOR) && VELTO_GENERATOR
#define VELTO_IS_EDITOR 0
#else
#error "build the model with VELTO_EDITOR=1 or VELTO_GENERATOR=1"
#endif

// Ease-in and ease-out of a freshly constructed key.
#if VELTO_IS_EDITOR
const unsigned DEFAULT_EASE = 90;
#else
const unsigned DEFAULT_EASE = 0;
#endif

#endif
