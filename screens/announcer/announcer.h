#pragma once

#include <QString>
#include <QWidget>

namespace quorbel {

/**
 * Makes a screen reader speak a short text without moving the focus or
 * drawing anything.
 *
 * The announcer is a hidden child widget of no size, so it is never painted;
 * it takes neither the focus nor the mouse and has no place in the tab
 * order. Assistive technology sees it as a notification whose name is the
 * latest text (once installAccessibleFactory() has run), and each
 * announce() tells of that notification showing, which is what screen
 * readers speak. Without assistive technology it does nothing.
 */
class Announcer : public QWidget
{
    Q_OBJECT

public:
    /// A child of parent, at its top left corner.
    explicit Announcer(QWidget *parent);

    /// Has the text spoken. It stays the notification's name until the next
    /// one.
    void announce(const QString &text);

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace quorbel
