/*
 * Presents one announced text to assistive technology as a static text without children. It keeps
 * its notification's id rather than a pointer and looks it up afresh whenever validity, window or
 * place is asked for, so these answers follow the notification and become false, null or an empty
 * rectangle once the id no longer resolves.
 */
#include "announcementtextaccessible.h"

namespace quorbel {

AnnouncementTextAccessible::AnnouncementTextAccessible(
    QAccessible::Id notificationId, const QString &text)
    : m_notificationId(notificationId)
    , m_text(text)
{ }

bool AnnouncementTextAccessible::isValid() const
{
    const QAccessibleInterface *notification = parent();
    return notification != nullptr && notification->isValid();
}

QObject *AnnouncementTextAccessible::object() const
{
    // No QObject stands behind the text, so window() has to be answered through the parent.
    return nullptr;
}

QWindow *AnnouncementTextAccessible::window() const
{
    const QAccessibleInterface *notification = parent();
    return notification != nullptr ? notification->window() : nullptr;
}

QAccessibleInterface *AnnouncementTextAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AnnouncementTextAccessible::parent() const
{
    return QAccessible::accessibleInterface(m_notificationId);
}

QAccessibleInterface *AnnouncementTextAccessible::child(int) const
{
    return nullptr;
}

int AnnouncementTextAccessible::childCount() const
{
    return 0;
}

int AnnouncementTextAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AnnouncementTextAccessible::text(QAccessible::Text kind) const
{
    // Description, value and the other kinds stay empty, so the text is reported under one kind
    // only.
    return kind == QAccessible::Name ? m_text : QString();
}

void AnnouncementTextAccessible::setText(QAccessible::Text, const QString &)
{
    // Only the program announces.
}

QRect AnnouncementTextAccessible::rect() const
{
    const QAccessibleInterface *notification = parent();
    return notification != nullptr ? notification->rect() : QRect();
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
