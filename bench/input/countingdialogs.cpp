/*
 * Both overrides ignore their arguments and return at once, touching only m_messages or m_reply.
 */
#include "countingdialogs.h"

namespace quorbel::bench {

void CountingDialogs::showMessage(QWidget *, const QString &, const QString &)
{
    ++m_messages;
}

QString CountingDialogs::askText(QWidget *, const QString &, const QString &)
{
    return m_reply;
}

} // namespace quorbel::bench
