/*
 * Presents the text of one notification. It holds its parent by id, not by pointer, and looks it
 * up at each call, so that a notification already deleted is met as null; validity and place both
 * come from that lookup.
 */
#include "announcementtextaccessible.h"

namespace quorbel {

AnnouncementTextAccessible::AnnouncementTextAccessible(
    QWidget *announcer, QAccessible::Id notificationId, const QString &text)
    : WidgetlessAccessible(announcer)
    , m_notificationId(notificationId)
    , m_text(text)
{ }

bool AnnouncementTextAccessible::isValid() const
{
    const QAccessibleInterface *notification = parent();
    return notification != nullptr && notification->isValid();
}

QAccessibleInterface *AnnouncementTextAccessible::parent() const
{
    return QAccessible::accessibleInterface(m_notificationId);
}

QString AnnouncementTextAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_text : QString();
}

QRect AnnouncementTextAccessible::logicalRect() const
{
    // The cast needs the id to be that of a WidgetlessAccessible, as it is when
    // AnnouncementAccessible passes its own.
    const auto *notification = static_cast<WidgetlessAccessible *>(parent());
    return notification != nullptr ? notification->logicalRect() : QRect();
}

QAccessible::Role AnnouncementTextAccessible::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State AnnouncementTextAccessible::state() const
{
    return {};
}

} // namespace quorbel
