#pragma once

#include "widgetlessaccessible.h"

#include <QAccessible>

#include <cstdint>

namespace quorbel {

class Announcer;

/**
 * The notification of one text an Announcer told: no name of its own, and
 * one child, the text as a static text (AnnouncementTextAccessible). An
 * object of assistive technology only, with no widget and nothing drawn;
 * its place is the announcer's, and its parent the announcer's group
 * (AnnouncerAccessible), which owns it.
 *
 * Its text never changes. It is valid for as long as the announcer lives.
 */
class AnnouncementAccessible : public WidgetlessAccessible
{
public:
    AnnouncementAccessible(Announcer *announcer, std::uint64_t serial, const QString &text);
    ~AnnouncementAccessible() override;

    AnnouncementAccessible(const AnnouncementAccessible &) = delete;
    AnnouncementAccessible &operator=(const AnnouncementAccessible &) = delete;

    /// The serial of its text, as the announcer told it.
    std::uint64_t serial() const { return m_serial; }

    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QString text(QAccessible::Text kind) const override;
    QRect logicalRect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    std::uint64_t m_serial;
    QString m_text;
    /// The text's interface, made when first asked for.
    mutable QAccessible::Id m_textId = 0;
};

} // namespace quorbel
