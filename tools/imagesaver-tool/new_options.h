// The command line of `imagesaver-tool new`, read into what the saver folder
// is made from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/saver_settings.h"

namespace imagesaver::tool {

struct NewSaverOptions {
    std::string Name;                   // the saver's name: NAME.scr, NAME.002, the folder DIR/NAME
    std::string OutDir;                 // DIR
    std::vector<std::string> Pictures;  // files and folders, in the order given
    std::vector<std::string> Music;
    std::string SaverPath;  // --saver: the Windows saver to copy; empty: looked for
    bool Link = false;      // entries name the originals; nothing is copied
    bool Force = false;     // an existing DIR/NAME is replaced
    bool Check = false;     // every picture is decoded before it is taken
    // The settings the options give, the table's defaults elsewhere; a show
    // in the order given unless --shuffle.
    SaverSettings Record;
};

// The options of `new` (the arguments after the command); nullopt with
// `error` set when they are malformed.
std::optional<NewSaverOptions> ParseNewOptions(const std::vector<std::string>& args, std::string& error);

// "1-118,123-127" into a set of styles; nullopt with `error` set when a part
// is no style the settings file can switch on.
std::optional<TransitionSet> ParseStyleList(const std::string& list, std::string& error);

// The usage lines of `new`, for the tool's help.
extern const char* const kNewUsage;

}  // namespace imagesaver::tool
