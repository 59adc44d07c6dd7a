#pragma once

#include <QRect>
#include <QSize>

namespace quorbel {

/// Layout is given in twips, 15 to a device-independent pixel; Qt's own
/// scaling takes it from there on high-DPI screens.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

constexpr QSize twipsSize(int width, int height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace quorbel
