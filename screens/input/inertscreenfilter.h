#pragma once

#include <QObject>

class QWidget;

namespace quorbel {

/**
 * Makes a screen that has asked to be left inert, as if it were already
 * gone, for as long as the filter exists: no input aimed at it or at any
 * of its widgets is carried out (mouse, keys, shortcuts, input method,
 * drops, the close box), nor are the ticks of its timers. Dialogs the
 * screen opened are not part of it and go on being answered.
 *
 * The keys the window system sends the screen's window never reach it:
 * the InputQueue, held while the screen is being left, takes them first
 * and delivers them to the window that follows.
 *
 * The filter watches the whole application from its construction to its
 * destruction. The screen must outlive it.
 */
class InertScreenFilter : public QObject
{
public:
    explicit InertScreenFilter(QWidget *screen);
    ~InertScreenFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isPartOfScreen(const QObject *object) const;
    static bool isBlocked(const QEvent &event);

    QWidget *m_screen;
};

} // namespace quorbel
