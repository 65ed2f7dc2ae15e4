#pragma once

#include <string>
#include <vector>

namespace imagesaver::tool {

// compose PICTURE --size WxH [--caption TEXT] [--position P] [--font-size S] [--preview] [--previous PICTURE] -o OUT
int ComposeCommand(const std::vector<std::string>& args);

}  // namespace imagesaver::tool
