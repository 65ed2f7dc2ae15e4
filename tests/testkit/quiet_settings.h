// The settings a show runs under in the tests: a short interval, the fastest
// effect, the pictures in list order, no reversed transitions, each picture
// at the top left; everything else (no music, no caption) as the defaults.
#pragma once

#include "settings/saver_settings.h"

namespace imagesaver::testkit {

inline SaverSettings QuietSettings()
{
    SaverSettings settings;
    settings.ImageInterval = 2;
    settings.RandomImage = false;
    settings.AllowReverseTransition = false;
    settings.EffectSpeed = 1;
    settings.Position = 0;
    return settings;
}

}  // namespace imagesaver::testkit
