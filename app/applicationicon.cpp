#include "applicationicon.h"

#include <QImageReader>
#include <QPixmap>

namespace quorbel {

namespace {

// Named as PNG and not guessed: guessing asks every image-format plugin
// installed whether it reads the file, which maps them all into the
// process, while the PNG reader is Qt's own.
QImage readPng(const QString &fileName)
{
    QImageReader reader(fileName, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QImage image =
            readPng(QStringLiteral(":/icons/hicolor/%1x%1/apps/org.quorbel.Quorbel.png").arg(size));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quorbel
