// Writes the pixels of a PNG as the program's window icon takes them: the
// rows of the image in QImage::Format_ARGB32, as this machine lays them out
// in memory, with nothing before or after. The program builds its icon
// from these without decoding PNG at start-up.
//
//     quorbel_icon_pixels IN.png OUT.argb
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: quorbel_icon_pixels IN.png OUT.argb\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), QByteArrayLiteral("png"));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(
            stderr, "quorbel_icon_pixels: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(
            stderr, "quorbel_icon_pixels: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(image.constScanLine(y));
        out.write(row, qint64(image.width()) * 4);
    }
    return out.flush() ? 0 : 1;
}
