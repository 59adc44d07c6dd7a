#include "announceraccessible.h"

#include "announcementaccessible.h"
#include "announcer.h"

namespace quorbel {

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{ }

AnnouncerAccessible::~AnnouncerAccessible()
{
    if (m_textId != 0)
        QAccessible::deleteAccessibleInterface(m_textId);
}

int AnnouncerAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *AnnouncerAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    if (m_textId == 0) {
        m_textId = QAccessible::registerAccessibleInterface(
            new AnnouncementAccessible(static_cast<Announcer *>(widget())));
    }
    return QAccessible::accessibleInterface(m_textId);
}

int AnnouncerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child != nullptr && m_textId != 0 && child == QAccessible::accessibleInterface(m_textId)
        ? 0
        : -1;
}

QAccessibleInterface *AnnouncerAccessible::childAt(int, int) const
{
    // Nothing of it is on the screen to be pointed at.
    return nullptr;
}

} // namespace quorbel
