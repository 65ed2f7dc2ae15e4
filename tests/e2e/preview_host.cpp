// Plays the system's screen-saver dialog for the preview: a window with a
// preview box, the saver started with the box's handle, and the box's place
// on the screen written to standard output. Halfway through it reports the
// saver's window inside the box (title, visibility, client area on the
// screen). Ends when the saver does, or after the given number of seconds,
// closing the box first.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void ReportPreview(HWND box, DWORD saverProcess)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(child, &process);
        if (process != saverProcess) continue;
        char title[64] = {};
        GetWindowTextA(child, title, sizeof(title));
        RECT client{};
        GetClientRect(child, &client);
        POINT corner{0, 0};
        ClientToScreen(child, &corner);
        std::printf("preview \"%s\" visible %d client %ld %ld %ld %ld\n", title, IsWindowVisible(child) ? 1 : 0,
                    corner.x, corner.y, corner.x + client.right, corner.y + client.bottom);
        std::fflush(stdout);
        return;
    }
    std::printf("preview none\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: preview_host SAVER SECONDS\n");
        return 2;
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PreviewHost";
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, "PreviewHost", "Preview Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 400,
                                300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND box = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_WHITERECT, 100, 80, 152,
                               112, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    RECT r;
    GetWindowRect(box, &r);
    std::printf("box %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    std::fflush(stdout);

    char command[1024];
    std::snprintf(command, sizeof(command), "\"%s\" /p %lld", argv[1],
                  static_cast<long long>(reinterpret_cast<intptr_t>(box)));
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return 3;
    const ULONGLONG start = GetTickCount64(), end = start + static_cast<ULONGLONG>(std::atoi(argv[2])) * 1000;
    const ULONGLONG half = start + (end - start) / 2;
    bool reported = false;
    DWORD exitCode = STILL_ACTIVE;
    while (GetTickCount64() < end) {
        if (!reported && GetTickCount64() >= half) {
            ReportPreview(box, process.dwProcessId);
            reported = true;
        }
        if (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    // Closing the dialog destroys the box, and the preview inside it ends.
    DestroyWindow(host);
    const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    std::printf("saver %s %lu\n", ended ? "ended" : "running", exitCode);
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? 0 : 1;
}
