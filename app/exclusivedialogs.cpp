/*
 * Forwards one dialog call at a time: std::exchange() sets m_open and tests its old value in one
 * step.
 */
#include "exclusivedialogs.h"

#include <utility>

namespace quorbel {

ExclusiveDialogs::ExclusiveDialogs(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{ }

void ExclusiveDialogs::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    if (std::exchange(m_open, true))
        return;
    m_dialogs.showMessage(owner, text, title);
    // Cleared before the signal, as ScreenSwitcher's slot does nothing while isOpen() is true.
    m_open = false;
    Q_EMIT closed();
}

QString ExclusiveDialogs::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    if (std::exchange(m_open, true))
        return {};
    QString reply = m_dialogs.askText(owner, prompt, title);
    m_open = false;
    Q_EMIT closed();
    return reply;
}

} // namespace quorbel
