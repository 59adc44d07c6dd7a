#include "announcementaccessible.h"

#include "announcementtextaccessible.h"
#include "announcer.h"

namespace quorbel {

AnnouncementAccessible::AnnouncementAccessible(
    Announcer *announcer, std::uint64_t serial, const QString &text)
    : WidgetlessAccessible(announcer)
    , m_serial(serial)
    , m_text(text)
{ }

AnnouncementAccessible::~AnnouncementAccessible()
{
    if (m_textId != 0)
        QAccessible::deleteAccessibleInterface(m_textId);
}

QAccessibleInterface *AnnouncementAccessible::child(int index) const
{
    if (index != 0)
        return nullptr;
    if (m_textId == 0) {
        m_textId = QAccessible::registerAccessibleInterface(new AnnouncementTextAccessible(
            owner(), QAccessible::uniqueId(const_cast<AnnouncementAccessible *>(this)), m_text));
    }
    return QAccessible::accessibleInterface(m_textId);
}

int AnnouncementAccessible::childCount() const
{
    return 1;
}

int AnnouncementAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child != nullptr && m_textId != 0 && child == QAccessible::accessibleInterface(m_textId)
        ? 0
        : -1;
}

QString AnnouncementAccessible::text(QAccessible::Text) const
{
    // Its text is its child's alone, so that it is spoken once.
    return QString();
}

QRect AnnouncementAccessible::logicalRect() const
{
    // A place of its own, at the announcer's, so that it is an object on
    // the screen to assistive technology; nothing is drawn there.
    if (owner() == nullptr)
        return QRect();
    return QRect(owner()->mapToGlobal(QPoint(0, 0)), QSize(1, 1));
}

QAccessible::Role AnnouncementAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AnnouncementAccessible::state() const
{
    // Not invisible, as a notification that shows is; the announcer's group
    // stays unshown, so that no review of the screen meets it.
    return {};
}

} // namespace quorbel
