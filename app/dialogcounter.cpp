/*
 * Turns a request away while m_open is above zero, otherwise raises it around the forwarded call
 * and announces the return to zero.
 */
#include "dialogcounter.h"

namespace quorbel {

DialogCounter::DialogCounter(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{ }

void DialogCounter::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    if (anyOpen())
        return;
    ++m_open;
    m_dialogs.showMessage(owner, text, title);
    closed();
}

QString DialogCounter::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    if (anyOpen())
        return {};
    ++m_open;
    QString reply = m_dialogs.askText(owner, prompt, title);
    closed();
    return reply;
}

void DialogCounter::closed()
{
    // Lowered before the signal, so a listener already finds anyOpen() false.
    if (--m_open == 0)
        Q_EMIT allClosed();
}

} // namespace quorbel
