#pragma once

#include "exclusivedialogs.h"

#include <QObject>

#include <memory>
#include <optional>

namespace quorbel {

class InertScreenFilter;

/**
 * Owns the one open screen and switches between the three, so that exactly
 * one is open at any time: the old screen is inert, its timer stopped,
 * before the new one is created fresh, and hidden and destroyed, with its
 * controls and model, once the new one is active. Until then its window,
 * under the new one, keeps the window system's focus and takes what is
 * typed, for the new screen.
 *
 * A screen asks to be left with its buttons ("Back", the main menu's three)
 * or its close box. From that moment it is inert (InertScreenFilter), so a
 * later click of the same batch of input does nothing and the first request
 * wins. The switch follows once the handler that asked has returned and no
 * dialog the screen opened is still running: the screens open their dialogs
 * through the switcher's ExclusiveDialogs. So no screen is destroyed under
 * its own code or under a dialog it owns. The program's InputQueue is held
 * from the request until the new screen is open and active, so that the
 * keys that come meanwhile go to the new screen, in order, as if typed
 * there.
 */
class ScreenSwitcher : public QObject
{
    Q_OBJECT

public:
    enum class Screen { None, MainForm, GuessForm, Remember };
    Q_ENUM(Screen)

    /// The screens' dialogs, which must outlive the switcher; the screens
    /// reach them through the switcher.
    explicit ScreenSwitcher(Dialogs &dialogs, QObject *parent = nullptr);
    ~ScreenSwitcher() override;

    /// Opens target fresh, centred on the desktop, in place of the open
    /// screen; None ends the program. With no screen open, target opens at
    /// once. Otherwise this is the open screen's own request to be left,
    /// with its deferral: safe to call at any time, from anywhere.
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
    std::unique_ptr<QWidget> createScreen(Screen target);
    void open(Screen target);
    void closeCurrent();
    /// The open screen asks to be left for destination (None: the program
    /// ends). It turns inert at once; the switch follows when it can.
    void leave(Screen destination);
    void switchOnceNoDialogIsOpen();
    void closeAndOpenTheNext();
    /// Ends the hold of the input queue taken with the request to leave.
    void releaseInput();

    /// A screen closed and not yet destroyed, and its filter.
    struct LeftScreen
    {
        ~LeftScreen();
        std::unique_ptr<QWidget> screen;
        std::unique_ptr<InertScreenFilter> inert;
    };

    ExclusiveDialogs m_dialogs;
    std::unique_ptr<QWidget> m_screen;
    Screen m_current = Screen::None;
    /// Set from a screen's request to be left until the switch.
    std::optional<Screen> m_destination;
    std::unique_ptr<InertScreenFilter> m_inert;
    std::unique_ptr<LeftScreen> m_left;
    bool m_switchPosted = false;
    /// Whether the switcher holds the input queue, from a request to be
    /// left until the new screen is open; the queue holds on until it is
    /// active.
    bool m_holdingInput = false;
};

} // namespace quorbel
