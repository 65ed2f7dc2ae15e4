/*
 * Works out the user's cache, pictures and settings folders from environment variables and the XDG
 * user-dirs file, each returned ending in a slash; unset or relative XDG variables fall back to
 * folders under HOME.
 */
#include "platform/posix/posix_user_folders.h"

#include <cstdlib>
#include <fstream>

namespace imagesaver {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Home() { return WithSlash(Environment("HOME")); }

std::string XdgFolder(const char* variable, const char* fallback)
{
    const std::string set = Environment(variable);
    // A relative value counts as unset: XDG_CACHE_HOME=cache gives $HOME/.cache/.
    return set.empty() || set[0] != '/' ? Home() + fallback : WithSlash(set);
}

// XDG_PICTURES_DIR="$HOME/Pictures" as user-dirs.dirs writes it; empty when absent.
std::string UserDirsPictures()
{
    std::ifstream dirs(XdgFolder("XDG_CONFIG_HOME", ".config/") + "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        // A line must start with the key and end with a quote, and must be long enough to hold
        // both.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Only a leading "$HOME/" is expanded; any other variable leaves the value relative, and
        // it is rejected below.
        if (value.rfind("$HOME/", 0) == 0) value = Home() + value.substr(6);
        // The home folder itself means the user has no pictures folder.
        if (value.empty() || value[0] != '/' || WithSlash(value) == Home()) return {};
        return WithSlash(value);
    }
    return {};
}

}  // namespace

std::string PosixCacheFolder()
{
    const std::string moved = Environment("IMAGESAVER_CACHE");
    // IMAGESAVER_CACHE wins over XDG_CACHE_HOME and is taken as given, relative or not.
    if (!moved.empty()) return WithSlash(moved);
    return XdgFolder("XDG_CACHE_HOME", ".cache/") + "imagesaver/";
}

std::string PosixPicturesFolder()
{
    const std::string pictures = UserDirsPictures();
    return pictures.empty() ? Home() + "Pictures/" : pictures;
}

std::string PosixSettingsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config/") + "imagesaver/"; }

}  // namespace imagesaver
