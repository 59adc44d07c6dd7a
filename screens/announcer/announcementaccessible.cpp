#include "announcementaccessible.h"

#include "announcer.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

namespace quorbel {

AnnouncementAccessible::AnnouncementAccessible(Announcer *announcer)
    : m_announcer(announcer)
{ }

bool AnnouncementAccessible::isValid() const
{
    return !m_announcer.isNull();
}

QObject *AnnouncementAccessible::object() const
{
    return nullptr;
}

QWindow *AnnouncementAccessible::window() const
{
    return m_announcer ? m_announcer->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AnnouncementAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AnnouncementAccessible::parent() const
{
    return m_announcer ? QAccessible::queryAccessibleInterface(m_announcer.data()) : nullptr;
}

QAccessibleInterface *AnnouncementAccessible::child(int) const
{
    return nullptr;
}

int AnnouncementAccessible::childCount() const
{
    return 0;
}

int AnnouncementAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AnnouncementAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !m_announcer)
        return QString();
    return m_announcer->text();
}

void AnnouncementAccessible::setText(QAccessible::Text, const QString &)
{
    // Only the program announces.
}

QRect AnnouncementAccessible::rect() const
{
    if (!m_announcer)
        return QRect();
    return QRect(m_announcer->mapToGlobal(QPoint(0, 0)), QSize(1, 1));
}

QAccessible::Role AnnouncementAccessible::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State AnnouncementAccessible::state() const
{
    // Not invisible, as an object of its own would have to be for a screen
    // reader to show it; the notification itself stays unshown.
    return {};
}

} // namespace quorbel
