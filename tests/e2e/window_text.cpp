// Prints the texts inside the top-level window with the given title (the
// static controls of a message box, say), one per line; exit code 1 when no
// such window exists.
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    char className[64] = {}, text[1024] = {};
    GetClassNameA(child, className, sizeof(className));
    GetWindowTextA(child, text, sizeof(text));
    if (lstrcmpiA(className, "Static") == 0 && text[0]) std::printf("%s\n", text);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    HWND window = FindWindowA(nullptr, argv[1]);
    if (!window) return 1;
    EnumChildWindows(window, PrintChild, 0);
    return 0;
}
