#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace quorbel {

/**
 * The text of one notification of an Announcer (AnnouncementAccessible),
 * as assistive technology sees it: a static text named by the text, with
 * no relations and no children, and not marked invisible, since screen
 * readers show only the texts of a notification that are showing. An
 * object of assistive technology only, with no widget and nothing drawn;
 * its place is its notification's, which owns it.
 */
class AnnouncementTextAccessible : public QAccessibleInterface
{
public:
    /// The text of the notification known to Qt by notificationId.
    AnnouncementTextAccessible(QAccessible::Id notificationId, const QString &text);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QAccessible::Id m_notificationId;
    QString m_text;
};

} // namespace quorbel
