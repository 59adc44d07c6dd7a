#pragma once

#include <QObject>

#include <memory>

namespace quorbel {

class Dialogs;

/**
 * Owns the one open screen and switches between the three, so that exactly
 * one exists at any time: the old screen is destroyed, with its controls,
 * timer and model, before the new one is created.
 *
 * Requests from a screen's buttons reach the switcher queued, once the
 * click handler that made them has returned, so that a screen is never
 * destroyed under its own handler.
 */
class ScreenSwitcher : public QObject
{
    Q_OBJECT

public:
    enum class Screen { None, MainForm, GuessForm, Remember };
    Q_ENUM(Screen)

    /// The dialogs are handed to the screens; they must outlive the switcher.
    explicit ScreenSwitcher(Dialogs &dialogs, QObject *parent = nullptr);
    ~ScreenSwitcher() override;

    /// Closes the open screen and opens target fresh, centred on the desktop.
    void showScreen(Screen target);
    /// Closes the open screen and reports that the program ends now.
    void exitNow();

    Screen currentScreen() const { return m_current; }
    QWidget *currentWidget() const { return m_screen.get(); }

Q_SIGNALS:
    /// "Exit" was chosen or the open screen was closed by its close box:
    /// the program must end.
    void programEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<QWidget> createScreen(Screen target);
    void closeCurrent();
    void requestScreen(Screen target);

    Dialogs &m_dialogs;
    std::unique_ptr<QWidget> m_screen;
    Screen m_current = Screen::None;
};

} // namespace quorbel
