#include "linearsymbolimage_p.h"

namespace Zebrik {

QImage blankLinearSymbol(int moduleCount, QRgb light)
{
    QImage image(moduleCount + 2 * LinearQuietZone, 1, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(light);
    return image;
}

} // namespace Zebrik
