/*
 * Finds the user's cache, pictures and settings folders as UTF-8 paths ending in a separator, from
 * known-folder lookups or an environment override. A failed lookup gives an empty string, so
 * callers can tell a missing folder from a relative one.
 */
#include "platform/win32/win32_user_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

#include "base/win32/win32_text.h"

namespace imagesaver::win32 {

namespace {

struct TaskMemoryFree {
    void operator()(wchar_t* p) const { CoTaskMemFree(p); }
};

std::string WithBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

std::string KnownFolder(const KNOWNFOLDERID& id)
{
    wchar_t* raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
    const std::unique_ptr<wchar_t, TaskMemoryFree> path(raw);
    // The path is freed with CoTaskMemFree on every return, including a failed lookup.
    if (FAILED(result) || !path) return {};
    return WithBackslash(Narrow(path.get()));
}

std::string Environment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), size);
    // If the variable grew between the two calls, n is the larger size now needed and the value
    // counts as empty.
    value.resize(n < size ? n : 0);
    return Narrow(value);
}

}  // namespace

std::string CacheFolder()
{
    const std::string moved = Environment(L"IMAGESAVER_CACHE");
    if (!moved.empty()) return WithBackslash(moved);
    const std::string local = KnownFolder(FOLDERID_LocalAppData);
    return local.empty() ? local : local + "ImageSaver\\";
}

std::string PicturesFolder() { return KnownFolder(FOLDERID_Pictures); }

std::string SettingsFolder()
{
    const std::string roaming = KnownFolder(FOLDERID_RoamingAppData);
    return roaming.empty() ? roaming : roaming + "ImageSaver\\";
}

}  // namespace imagesaver::win32
