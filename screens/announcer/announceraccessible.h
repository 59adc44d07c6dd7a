#pragma once

#include "ownedchildids.h"
#include "widgetaccessible.h"

#include <cstdint>

namespace quorbel {

class Announcer;

/**
 * What assistive technology sees of an Announcer: a hidden group of the
 * notifications of the texts it told last, oldest first, each an
 * AnnouncementAccessible.
 *
 * Screen readers read a notification as its role and name followed by its
 * shown texts that no relation ties to another object, and put only those
 * texts on a braille display, leaving out a text the name already holds.
 * A text as the name alone would be spoken and never shown; as the name and
 * a child both it would be spoken and shown nowhere; as the child alone it
 * is spoken once and shown. A notification of its own for each text keeps
 * a screen reader that has fallen behind from reading a later text in its
 * place.
 */
class AnnouncerAccessible : public WidgetAccessible
{
public:
    explicit AnnouncerAccessible(Announcer *announcer);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    Announcer *announcer() const;
    /// Forgets the notifications of texts the announcer no longer keeps.
    void forgetDropped() const;

    /// The notifications by the serial of their texts, each made when first
    /// asked for.
    mutable OwnedChildIds<std::uint64_t> m_notifications;
};

} // namespace quorbel
