#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace quorbel {

/**
 * Makes a screen reader speak a short text, and show it on a braille
 * display, without moving the focus or drawing anything.
 *
 * The announcer is a hidden child widget of no size, so it is never painted;
 * it takes neither the focus nor the mouse and has no place in the tab
 * order. Assistive technology sees it as a notification with no name of its
 * own and one static text, the latest text told (once
 * installAccessibleFactory() has run): screen readers speak and show a
 * notification's texts, not its name. Telling a text is telling of the
 * notification showing, which is when screen readers read it. Without
 * assistive technology it does nothing.
 *
 * A text is told once the event being handled when it was announced is
 * done: a braille display shows the latest change at the focus in place of
 * a notification, so the text comes after whatever that event still does
 * there (the character a key types into a box, say). A text announced
 * while the one before it still waits takes its place: a screen reader,
 * which reads the notification when it comes round to it, would read the
 * later text for both, and speak it twice.
 */
class Announcer : public QWidget
{
    Q_OBJECT

public:
    /// A child of parent, at its top left corner.
    explicit Announcer(QWidget *parent);

    /// Has the text spoken and shown, once the event at hand is handled.
    /// It stays the notification's text until the next one is told.
    void announce(const QString &text);

    /// The text told last.
    const QString &text() const { return m_text; }

private:
    void tell();

    QString m_text;
    std::optional<QString> m_due;
};

} // namespace quorbel
