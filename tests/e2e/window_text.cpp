// Prints the texts of the message box with the given title, one per line;
// exit code 1 when there is no such box.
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
    HWND window = FindWindowA("#32770", argv[1]);  // a message box
    if (!window) return 1;
    EnumChildWindows(window, PrintChild, 0);
    return 0;
}
