/*
 * Drops mnemonic marks in one pass, keeping the character after each.
 */
#include "withoutmnemonic.h"

namespace quorbel {

QString withoutMnemonic(const QString &caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A "&" at the very end marks nothing and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

} // namespace quorbel
