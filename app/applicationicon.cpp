#include "applicationicon.h"

#include <QPixmap>
#include <QResource>

#include <cstring>

namespace quorbel {

namespace {

// The build stores each size as its rows of QImage::Format_ARGB32 pixels,
// uncompressed, so that they are copied out without decoding PNG at
// start-up. Copied, not wrapped: the resources promise no alignment.
QImage iconPixels(int size)
{
    const QResource resource(
        QStringLiteral(":/icons/hicolor/%1x%1/apps/org.quorbel.Quorbel.argb").arg(size));
    QImage image(size, size, QImage::Format_ARGB32);
    if (resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() != image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), resource.data(), size_t(image.sizeInBytes()));
    return image;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QImage image = iconPixels(size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quorbel
