// A stand-in for the system's password changer: answers owner + 1 when called
// as the saver must call it, 0 otherwise.
#include <windows.h>

#include <cstring>

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR registryKey, HWND owner, DWORD reserved1, DWORD reserved2)
{
    if (!registryKey || std::strcmp(registryKey, "SCRSAVE") != 0 || reserved1 != 0 || reserved2 != 0) return 0;
    return static_cast<DWORD>(reinterpret_cast<intptr_t>(owner) + 1);
}
