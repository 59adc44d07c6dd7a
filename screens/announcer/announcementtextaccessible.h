#pragma once

#include "widgetlessaccessible.h"

#include <QAccessible>

namespace quorbel {

/**
 * The text of one notification of an Announcer (AnnouncementAccessible),
 * as assistive technology sees it: a static text named by the text, with
 * no relations and no children, and not marked invisible, since screen
 * readers show only the texts of a notification that are showing. An
 * object of assistive technology only, with no widget and nothing drawn;
 * its place is its notification's, which owns it.
 */
class AnnouncementTextAccessible : public WidgetlessAccessible
{
public:
    /// The text of the notification of announcer known to Qt by
    /// notificationId.
    AnnouncementTextAccessible(
        QWidget *announcer, QAccessible::Id notificationId, const QString &text);

    bool isValid() const override;
    QAccessibleInterface *parent() const override;

    QString text(QAccessible::Text kind) const override;
    QRect logicalRect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QAccessible::Id m_notificationId;
    QString m_text;
};

} // namespace quorbel
