#pragma once

#include "dialogs.h"

#include <QObject>

#include <memory>
#include <optional>

namespace quorbel {

/**
 * Owns the one open screen and switches between the three, so that exactly
 * one exists at any time: the old screen is destroyed, with its controls,
 * timer and model, before the new one is created.
 *
 * A screen asks to be left with its buttons ("Back", the main menu's three)
 * or its close box. From that moment it is inert: the input aimed at it and
 * the ticks of its timers are dropped, as if it were already gone, so a
 * later click or key of the same batch of input does nothing and the first
 * request wins. The switch follows once the handler that asked has returned
 * and no dialog the screen opened is still running: the screens open their
 * dialogs through the switcher, which counts them. So no screen is
 * destroyed under its own code or under a dialog it owns.
 */
class ScreenSwitcher : public QObject, private Dialogs
{
    Q_OBJECT

public:
    enum class Screen { None, MainForm, GuessForm, Remember };
    Q_ENUM(Screen)

    /// The screens' dialogs, which must outlive the switcher; the screens
    /// reach them through the switcher.
    explicit ScreenSwitcher(Dialogs &dialogs, QObject *parent = nullptr);
    ~ScreenSwitcher() override;

    /// Closes the open screen and opens target fresh, centred on the desktop.
    /// Must not be called while a dialog of the open screen runs.
    void showScreen(Screen target);

    Screen currentScreen() const { return m_current; }
    QWidget *currentWidget() const { return m_screen.get(); }

Q_SIGNALS:
    /// "Exit" was chosen or the open screen was closed by its close box:
    /// the program must end.
    void programEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The screens' dialogs, counted on their way to the real ones.
    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;
    void dialogClosed();

    std::unique_ptr<QWidget> createScreen(Screen target);
    void closeCurrent();
    /// Closes the open screen and reports that the program ends now.
    void exitNow();
    /// The open screen asks to be left for destination (None: the program
    /// ends). It turns inert at once; the switch follows when it can.
    void leave(Screen destination);
    void switchWhenFree();
    void carryOutLeave();
    bool isPartOfScreen(const QObject *object) const;
    void centreFrameOnceKnown();
    void stopCentringFrame();

    Dialogs &m_dialogs;
    std::unique_ptr<QWidget> m_screen;
    Screen m_current = Screen::None;
    /// Set from a screen's request to be left until the switch.
    std::optional<Screen> m_destination;
    bool m_switchPosted = false;
    int m_openDialogs = 0;
    bool m_frameCentred = false;
};

} // namespace quorbel
