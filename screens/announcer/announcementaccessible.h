#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace quorbel {

class Announcer;

/**
 * The text an Announcer's notification shows to assistive technology: a
 * static text named by the announcer's latest text, with no relations and
 * no children, and not marked invisible, since screen readers show only
 * the texts of a notification that are showing. It is an object of
 * assistive technology only, with no widget and nothing drawn; its place is
 * the announcer's.
 *
 * The notification (AnnouncerAccessible) owns it. It is valid for as long
 * as the announcer lives.
 */
class AnnouncementAccessible : public QAccessibleInterface
{
public:
    explicit AnnouncementAccessible(Announcer *announcer);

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
    QPointer<Announcer> m_announcer;
};

} // namespace quorbel
