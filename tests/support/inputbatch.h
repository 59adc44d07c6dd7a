#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace quorbel {

/**
 * Input posted in one batch to the program's windows, as the window system
 * delivers it and as input piles up while a program is busy: every press,
 * release and key is queued behind whatever was posted before, and the
 * program reads them all in one go the next time its event loop runs,
 * dialogs' nested loops included. A window picks the widget under the
 * pointer and sends keys to its focus widget; a modal dialog blocks it.
 */
class InputBatch
{
public:
    /// A left click at where, in widget's own coordinates, to its window.
    static void click(QWidget *widget, QPoint where);
    /// A key pressed and released, to widget's window.
    static void key(
        QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text);
    /// The window manager's request to close widget's window (its close
    /// box), which Qt drops while a modal dialog blocks the window.
    static void closeRequest(QWidget *widget);
    /// The press (down) or the release of a key alone, to widget's window.
    static void keyEdge(QWidget *widget, bool down, Qt::Key key, Qt::KeyboardModifiers modifiers,
        const QString &text);
    /// Runs action in its turn, after the input posted before: what an
    /// assistive tool does between two keys, say.
    static void call(QObject *context, std::function<void()> action);

    /// Closes the batch: delivered() turns true once all input posted
    /// before has been delivered.
    void end();
    bool delivered() const { return m_delivered; }

private:
    QObject m_marker;
    bool m_delivered = false;
};

} // namespace quorbel
