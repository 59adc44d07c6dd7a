#pragma once

#include <QObject>

class QWidget;

namespace quorbel::bench {

/**
 * Counts the paint events of one window and all widgets inside it, seen
 * application-wide, so that a bench can wait until an input it sent has
 * reached the screen.
 */
class RepaintWatch : public QObject
{
    Q_OBJECT

public:
    /// Watches window, which must outlive the watch.
    explicit RepaintWatch(QWidget &window, QObject *parent = nullptr);
    ~RepaintWatch() override;

    long paints() const { return m_paints; }

    /**
     * Processes events until at least one paint has happened since the count
     * stood at since, or until timeoutMs has passed. Returns whether a paint
     * happened. Returns only between events, so a repaint that was under way
     * has been flushed to the window system by then.
     */
    bool waitForPaint(long since, int timeoutMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    long m_paints = 0;
};

} // namespace quorbel::bench
