#include "announceraccessible.h"

#include "announcer.h"

namespace quorbel {

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{ }

QString AnnouncerAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return static_cast<const Announcer *>(widget())->text();
    return QAccessibleWidget::text(kind);
}

} // namespace quorbel
