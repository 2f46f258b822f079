#pragma once

// Processor-selected vector routines. Three-float normalisation goes through
// one global routine slot so that start-up can install a processor-specific
// routine; the slot holds the portable routine from static initialisation on,
// so it is usable before InitVectorRoutines runs.

namespace jrx {

struct SVec3;

using NormalizeVec3Routine = float (*)(SVec3* v);

// Normalises *v in place and returns its former length; a zero vector is left
// unchanged and 0 is returned. Written only by InitVectorRoutines on the main
// thread during start-up, read without locking afterwards.
extern NormalizeVec3Routine NormalizeVec3;

// The portable routine: the length in double precision, each component
// multiplied by its reciprocal.
float NormalizeVec3Default(SVec3* v);

// Fills the slot: the portable routine, replaced by a processor-specific one
// only when its switch is on and the processor has the feature. No
// processor-specific routine is offered on this platform (the portable one
// measures as fast), so the slot always ends up with the portable routine;
// choosing SSE also withdraws any 3DNow! routine.
void InitVectorRoutines(bool use3DNow, bool useSSE);

// CPUID leaf 1, EDX bit 25. False on processors without CPUID.
bool HasSSE();
// CPUID leaf 0x80000001, EDX bit 31; false when the highest extended leaf is
// below 0x80000001 or the processor has no CPUID.
bool Has3DNow();

}  // namespace jrx
