#include "show/picture.h"

namespace imagesaver {

void PictureHolder::Assign(const Bitmap24* graphic)
{
    // A copy into the graphic held already reuses its pixels' memory.
    if (graphic && graphic_)
        *graphic_ = *graphic;
    else
        graphic_ = graphic ? std::make_unique<Bitmap24>(*graphic) : nullptr;
    Changed();
}

void PictureHolder::Assign(Bitmap24&& graphic)
{
    graphic_ = std::make_unique<Bitmap24>(std::move(graphic));
    Changed();
}

Bitmap24 PictureHolder::Release()
{
    Bitmap24 graphic = graphic_ ? std::move(*graphic_) : Bitmap24();
    graphic_.reset();
    Changed();
    return graphic;
}

void PictureHolder::Changed()
{
    if (OnChange) OnChange();
}

}  // namespace imagesaver
