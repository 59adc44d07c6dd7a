#include "announcer.h"

#include "accessiblefactory.h"

#include <QAccessible>

namespace quorbel {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    // The widgets' own factory must not be the one to describe the
    // announcer; a QApplication exists by now.
    installAccessibleFactory();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    // Screen readers speak a notification when it shows, and read its name
    // then: a change of name alone reaches them without the text. The same
    // route serves Qt 6.4 and later, so each text is spoken once.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace quorbel
