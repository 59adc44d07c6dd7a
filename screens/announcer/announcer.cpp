#include "announcer.h"

#include <QAccessible>

#include <utility>

namespace quorbel {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    // Never shown, so that showing the screen shows no notification; each
    // text told shows one of its own.
    hide();
}

void Announcer::announce(const QString &text)
{
    if (m_due.isEmpty())
        QMetaObject::invokeMethod(this, &Announcer::notifyTextsWaiting, Qt::QueuedConnection);
    m_due << text;
}

void Announcer::notifyTextsWaiting()
{
    const QStringList due = std::exchange(m_due, {});
    for (const QString &text : due) {
        m_told.push_back({++m_serial, text});
        if (m_told.size() > kKept)
            m_told.pop_front();
        // Screen readers speak and show a notification when it shows: the
        // same route on Qt 6.4 and later, so that each text is spoken once.
        QAccessibleInterface *announcer = QAccessible::queryAccessibleInterface(this);
        QAccessibleInterface *latest =
            announcer != nullptr ? announcer->child(static_cast<int>(m_told.size()) - 1) : nullptr;
        if (latest != nullptr) {
            QAccessibleEvent shown(latest, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
}

} // namespace quorbel
