#include "announcer.h"

#include <QAccessible>

namespace quorbel {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    // Never shown, so that showing the screen does not speak an empty
    // notification; announce() alone tells of it showing.
    hide();
}

void Announcer::announce(const QString &text)
{
    if (!m_due)
        QMetaObject::invokeMethod(this, &Announcer::tell, Qt::QueuedConnection);
    m_due = text;
}

void Announcer::tell()
{
    m_text = m_due.value_or(QString());
    m_due.reset();
    // Clients that keep the text they read once read it again after its
    // name changed; the change reaches them without the text, so none
    // speaks it. Screen readers speak and show a notification when it
    // shows: the same route on Qt 6.4 and later, so that each text is
    // spoken once.
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(this);
    if (notification != nullptr && notification->childCount() > 0) {
        QAccessibleEvent renamed(notification->child(0), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace quorbel
