#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <deque>

namespace quorbel {

/**
 * Makes a screen reader speak a short text, and show it on a braille
 * display, without moving the focus or drawing anything.
 *
 * The announcer is a hidden child widget of no size, so it is never painted;
 * it takes neither the focus nor the mouse and has no place in the tab
 * order. Assistive technology sees each text told as a notification of its
 * own, with no name and the text as its one static text (once
 * installAccessibleFactory() has run): screen readers speak and show a
 * notification's texts, not its name. Telling a text is telling of its
 * notification showing, which is when screen readers read it. Without
 * assistive technology it does nothing.
 *
 * A screen reader reads a notification when it comes round to it, which
 * may be after the next text was told: each keeps its own text, and the
 * last kKept told stay to be read.
 *
 * A text is told once the event being handled when it was announced is
 * done: a braille display shows the latest change at the focus in place of
 * a notification, so the text comes after whatever that event still does
 * there (the character a key types into a box, say). Texts announced
 * within one event are told in order.
 */
class Announcer : public QWidget
{
    Q_OBJECT

public:
    /// A text told, numbered from 1 in the order told.
    struct Told
    {
        std::uint64_t serial;
        QString text;
    };

    /// How many of the latest texts told stay for screen readers to read.
    static constexpr std::size_t kKept = 16;

    /// A child of parent, at its top left corner.
    explicit Announcer(QWidget *parent);

    /// Has the text spoken and shown, once the event at hand is handled.
    void announce(const QString &text);

    /// The latest texts told, oldest first; at most kKept.
    const std::deque<Told> &told() const { return m_told; }

private:
    void notifyTextsWaiting();

    QStringList m_due;
    std::deque<Told> m_told;
    std::uint64_t m_serial = 0;
};

} // namespace quorbel
