/*
 * Builds the icon from three resource PNGs; arg() fills both %1, giving 16x16 for 16.
 */
#include "applicationicon.h"

namespace quorbel {

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/org.quorbel.Quorbel.png").arg(size));
    }
    return icon;
}

} // namespace quorbel
