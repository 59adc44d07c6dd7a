#pragma once

#include <QMainWindow>

namespace quorbel {

class Announcer;
class Dialogs;

/**
 * What the two exercise screens share: a main window that opens its modal
 * dialogs over itself through the given Dialogs, tells a screen reader what
 * changes away from the focus, runs its opening once, and asks to be left
 * with backClicked().
 *
 * A screen never closes or deletes itself; whoever shows the screens
 * answers backClicked().
 */
class ExerciseScreen : public QMainWindow
{
    Q_OBJECT

Q_SIGNALS:
    /// "Back" was clicked: whoever shows the screens should switch to the
    /// main menu.
    void backClicked();

protected:
    /// The dialogs must outlive the screen.
    explicit ExerciseScreen(Dialogs &dialogs, QWidget *parent = nullptr);

    /// Runs once, the first time the screen is shown. Restoring the window
    /// from the taskbar, closing a dialog or coming back from another
    /// program shows it again without opening it again.
    virtual void opening() = 0;

    /// A message box over the screen; returns when it is closed.
    void showMessageBox(const QString &text, const QString &title);
    /// An input box over the screen; the text typed, or "" when cancelled.
    QString askForText(const QString &prompt, const QString &title);
    /// Has a screen reader speak the text, without moving the focus.
    void announce(const QString &text);

    void showEvent(QShowEvent *event) override;

private:
    Dialogs &m_dialogs;
    Announcer *m_announcer;
    bool m_opened = false;
};

} // namespace quorbel
