/*
 * Passes message boxes, input boxes and announcements on to the objects that carry them out, and
 * calls the subclass's opening() on the first show event.
 */
#include "exercisescreen.h"

#include "announcer.h"
#include "dialogs.h"

namespace quorbel {

ExerciseScreen::ExerciseScreen(Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_announcer(new Announcer(this))
{ }

void ExerciseScreen::showMessageBox(const QString &text, const QString &title)
{
    m_dialogs.showMessage(this, text, title);
}

QString ExerciseScreen::askForText(const QString &prompt, const QString &title)
{
    return m_dialogs.askText(this, prompt, title);
}

void ExerciseScreen::announce(const QString &text)
{
    m_announcer->announce(text);
}

void ExerciseScreen::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_opened)
        return;
    // Set before the call, so that a show event arriving during opening() does not run it again.
    m_opened = true;
    opening();
}

} // namespace quorbel
