/*
 * Returns the program's arguments as UTF-8: on Windows, rebuilt from the wide command line;
 * elsewhere, copied from argv unchanged.
 */
#include "utf8_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "base/win32/win32_text.h"
#endif

namespace imagesaver::tool {

#ifdef _WIN32
std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the wide command line cannot be split, the C runtime's argv is returned as given.
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(win32::Narrow(wide[i]));
    LocalFree(wide);
    return args;
}
#else
std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }
#endif

}  // namespace imagesaver::tool
