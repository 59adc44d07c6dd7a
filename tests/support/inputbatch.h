#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace quorbel {

/**
 * Input posted in one batch, as input piles up while a program is busy:
 * every press, release and key is queued behind whatever was posted before,
 * and the program reads them all in one go the next time its event loop
 * runs, dialogs' nested loops included.
 */
class InputBatch
{
public:
    /// Where input goes: to a window, which picks the widget under the
    /// pointer and sends keys to its focus, and which an open dialog
    /// blocks, as with the window system's input; or straight to a widget,
    /// as an assistive tool's click goes, past any dialog.
    enum class Delivery { Window, Widget };

    /// A left click at where, in widget's own coordinates.
    static void click(QWidget *widget, QPoint where, Delivery delivery);
    /// A key pressed and released: to the focus of widget's window, or to
    /// widget itself.
    static void key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers,
        const QString &text, Delivery delivery);

    /// Closes the batch: delivered() turns true once all input posted
    /// before has been delivered.
    void end();
    bool delivered() const { return m_delivered; }

private:
    QObject m_marker;
    bool m_delivered = false;
};

} // namespace quorbel
