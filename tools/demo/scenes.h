#pragma once

#include "canvas.h"

namespace demo {

// Each painter fills a whole picture of the given size; the layout scales with it.
Canvas paintSunrise(int width, int height);
Canvas paintOcean(int width, int height);
Canvas paintMountains(int width, int height);
Canvas paintCity(int width, int height);
Canvas paintAurora(int width, int height);
Canvas paintBalloons(int width, int height);
Canvas paintRings(int width, int height);
Canvas paintChecker(int width, int height);

}  // namespace demo
