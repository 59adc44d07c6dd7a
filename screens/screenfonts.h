#pragma once

#include <QFont>

namespace quorbel {

/**
 * The Traditional Chinese Ming face the screens' larger texts use, with a
 * fallback list of faces a Linux desktop is likely to have, so that the
 * texts render in a real Chinese font rather than as boxes.
 */
QFont mingFont(qreal pointSize, QFont::Weight weight);

} // namespace quorbel
