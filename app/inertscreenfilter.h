#pragma once

#include <QObject>

class QWidget;

namespace quorbel {

/**
 * Makes a screen inert for as long as the filter exists: every input aimed
 * at the screen (mouse, keys, shortcuts, input method, drops), its close box
 * and the ticks of its timers are dropped, as if the screen were already
 * gone. Dialogs the screen opened are not part of it and go on being
 * answered.
 *
 * The filter watches the whole application from its construction to its
 * destruction. Installed last, it sees every event before the application's
 * other filters do. The screen must outlive it.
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

    QWidget *m_screen;
};

} // namespace quorbel
