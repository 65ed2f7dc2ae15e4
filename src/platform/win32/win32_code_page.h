// The system's ANSI code page, as 8-bit settings files and older callers use it.
#pragma once

#include "base/unicode.h"

namespace imagesaver::win32 {

// Decode reads bytes of the ANSI code page (CP_ACP) as UTF-8; Encode gives
// the bytes of UTF-8 text, or nullopt when a character has no exact byte
// form there (no best-fit look-alikes, no "?").
const AnsiCodePage& SystemAnsiCodePage();

}  // namespace imagesaver::win32
