// The headless back end: the host's files, store, text, pictures and
// libraries, and a show's main thread without any window system
// (NullShowHost). It has no windows: a desk's show does not run on it.
// imagesaver-tool, the benchmarks and the tests run on it.
#pragma once

#include "slideshow/back_end.h"

namespace imagesaver::null {

// "null": always available.
extern const BackEndEntry kNullBackEnd;

// The null back end, filled on the first call.
const BackEnd& NullBackEnd();

}  // namespace imagesaver::null
