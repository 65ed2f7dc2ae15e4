// A stand-in for the system's password changer: records each call and
// answers what the test asks it to.
#include "fake_mpr.h"

#include <cstring>

namespace {

FakeMprCalls calls;

}  // namespace

extern "C" __declspec(dllexport) FakeMprCalls* WINAPI FakeMprCallRecord() { return &calls; }

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR registryKey, HWND owner, DWORD reserved1, DWORD reserved2)
{
    ++calls.Count;
    std::memset(calls.RegistryKey, 0, sizeof calls.RegistryKey);
    if (registryKey) std::strncpy(calls.RegistryKey, registryKey, sizeof calls.RegistryKey - 1);
    calls.Owner = reinterpret_cast<intptr_t>(owner);
    calls.Reserved1 = reserved1;
    calls.Reserved2 = reserved2;
    return calls.Answer;
}
