#pragma once
// GL calls counted through wrappers of the entry points: the core functions
// are interposed (the engine library is linked statically into the
// benchmark) and the extension pointers swapped for counting ones.
// "draws" counts glDrawElements, glDrawArrays and glBegin; "states" every
// other wrapped call: enables, colours, matrices, arrays, bindings,
// programs. Link GLCallCounter.cpp and the dl library into the benchmark.

struct SGLCallCounts {
    long draws = 0;
    long states = 0;
};

// The counts since the last reset.
SGLCallCounts& GLCallCounts();
// Swaps the fetched extension pointers (jrx::glBindBufferARB and the
// others) for counting ones; once, after the extensions are fetched.
void WrapGLExtensions();
