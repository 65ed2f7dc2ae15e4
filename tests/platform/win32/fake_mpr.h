// The test stand-in for the system's password changer (fake_mpr.cpp): what it
// was last called with, and what it answers.
#pragma once

#include <windows.h>

#include <cstdint>

struct FakeMprCalls {
    int Count = 0;
    char RegistryKey[16] = {};  // the first 15 characters of the last call's key
    intptr_t Owner = 0;
    DWORD Reserved1 = 0, Reserved2 = 0;
    DWORD Answer = 0;  // what every call answers
};

// The record, exported by the library as "FakeMprCallRecord".
using FakeMprCallRecordFn = FakeMprCalls*(WINAPI*)();
