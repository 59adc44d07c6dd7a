#pragma once

#include "digitboxes.h"
#include "digitboxview.h"
#include "exercisescreen.h"
#include "guessgame.h"
#include "lonekey.h"
#include "xkbstatefilter.h"

#include <array>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorbel {

class Dialogs;

/**
 * The number-guessing screen: the row of digit boxes txt[0] to txt[4], the
 * attempt counter lb1, the history list List1 and its four buttons. It owns
 * the game and the digit-box rules for as long as it exists; constructing it
 * starts a game of 4 digits with no secret yet, and the secret is drawn when
 * the screen is first shown.
 *
 * Every control carries its name as objectName ("txt[0]", "lb1", "List1",
 * "btOk", "btSet", "btReset", "btend").
 *
 * A modifier (Shift, Ctrl, Alt, AltGr, Super, the level-5 shift) in a
 * digit box is a key of the box only when tapped alone there, as LoneKey
 * tells, and then acts as it comes up; held for a chord, a shortcut or the
 * window manager (Alt+Tab) it does nothing, and the chord's other key acts
 * as that key does (Shift+digit is the digit, as on keyboards whose top row
 * needs Shift for digits; Ctrl+C is the C; the level-5 shift with a key of
 * Neo's keypad layer is that keypad key). A modifier tapped with sticky keys
 * latches onto the next key, or locks or unlocks itself, and does nothing
 * of its own either. Each tap is judged by the keyboard as it was typed,
 * where the window system tells it with the keys (X11).
 *
 * A screen reader is told each scored guess with its number ("Guess 2:
 * 0123, 1 A 2 B.") and each new game ("New number of 4 digits."); a win is
 * told by its message box alone. The history list is labelled "Guess
 * history" by a label that is never shown.
 */
class GuessForm : public ExerciseScreen, private DigitBoxView
{
    Q_OBJECT

public:
    /// The dialogs must outlive the screen.
    explicit GuessForm(Dialogs &dialogs, QWidget *parent = nullptr);

    const GuessGame &game() const { return m_game; }

protected:
    void opening() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::string boxText(int i) const override;
    void setBoxText(int i, const std::string &text) override;
    void focusBox(int i) override;
    void pressOk() override;
    void showMessage(const std::string &text, const std::string &title) override;
    int numNo() const override;

    QLineEdit *createBox(int i);
    void createCounter();
    void createHistory();
    int boxIndex(const QObject *object) const;
    bool boxKeyPressed(int i, const QKeyEvent &key);
    void boxKeyReleased(int i, const QKeyEvent &key);
    /// The modifiers latched or locked with the key, for LoneKey.
    unsigned stuckModifiers(const QKeyEvent &key);

    void btOkClicked();
    void btSetClicked();
    void btResetClicked();
    void showScored(const GuessGame::Scored &scored);
    void announceScored(const GuessGame::Scored &scored);

    GuessGame m_game;
    DigitBoxes m_boxes;
    LoneKey m_loneKey;
    XkbStateFilter m_xkbState;
    std::array<QLineEdit *, DigitBoxes::kBoxCount> m_txt {};
    QLabel *m_lb1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QPushButton *m_btOk = nullptr;
    QPushButton *m_btSet = nullptr;
    QPushButton *m_btReset = nullptr;
    QPushButton *m_btend = nullptr;
};

} // namespace quorbel
