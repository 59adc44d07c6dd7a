#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorbel {

class Announcer;

/**
 * What assistive technology sees of an Announcer: a notification with no
 * name and one child, a static text that is the latest text announced
 * (AnnouncementAccessible).
 *
 * Screen readers read a notification as its role and name followed by its
 * shown texts that no relation ties to another object, and put only those
 * texts on a braille display, leaving out a text the name already holds.
 * A text as the name alone would be spoken and never shown; as the name and
 * the child both it would be spoken and shown nowhere; as the child alone
 * it is spoken once and shown.
 */
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer);
    ~AnnouncerAccessible() override;

    AnnouncerAccessible(const AnnouncerAccessible &) = delete;
    AnnouncerAccessible &operator=(const AnnouncerAccessible &) = delete;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    /// The text's interface, made when first asked for and kept until this
    /// one goes; Qt keeps it by its id.
    mutable QAccessible::Id m_textId = 0;
};

} // namespace quorbel
