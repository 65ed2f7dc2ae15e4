#include "show/picture.h"

namespace imagesaver {

void TPicture::Assign(const Bitmap24* graphic)
{
    graphic_ = graphic ? std::make_unique<Bitmap24>(*graphic) : nullptr;
    Changed();
}

void TPicture::Assign(Bitmap24&& graphic)
{
    graphic_ = std::make_unique<Bitmap24>(std::move(graphic));
    Changed();
}

Bitmap24 TPicture::Release()
{
    Bitmap24 graphic = graphic_ ? std::move(*graphic_) : Bitmap24();
    graphic_.reset();
    Changed();
    return graphic;
}

void TPicture::Changed()
{
    if (OnChange) OnChange();
}

}  // namespace imagesaver
