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
    m_text = text;
    // The name change makes clients that keep the old name read it again;
    // it reaches them without the text, so none speaks it. Screen readers
    // speak a notification when it shows, with its name: the same route on
    // Qt 6.4 and later, so that each text is spoken once.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace quorbel
