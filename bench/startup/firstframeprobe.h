#pragma once

#include <QObject>

namespace quorbel::bench {

/**
 * Watches every event of the application for the first paint of a top-level
 * window. Once that paint and the rest of the frame it belongs to have been
 * handled (the frame has gone to the window system), it writes one line to
 * standard output and ends the event loop:
 *
 *     first-frame ms=<since launch> vmhwm-kib=<peak resident KiB>
 *         image-plugins=<image-format plugins mapped> platform=<QPA name>
 *
 * It changes nothing in the program it watches: it only observes events.
 */
class FirstFrameProbe : public QObject
{
    Q_OBJECT

public:
    /// Installs the probe on the application, which must exist.
    explicit FirstFrameProbe(QObject *parent = nullptr);
    ~FirstFrameProbe() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    bool m_seenPaint = false;
};

} // namespace quorbel::bench
