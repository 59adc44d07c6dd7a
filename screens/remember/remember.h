#pragma once

#include "exercisescreen.h"
#include "rememberdrill.h"

#include <QList>

#include <array>

class QButtonGroup;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace quorbel {

class DelayBox;
class Dialogs;

/**
 * The memory trainer: ten rows that show a code step by step on a timer,
 * then take the player's answers row by row.
 *
 * The screen owns its RememberDrill and keeps no game state of its own:
 * every handler forwards to the drill and then brings all controls in line
 * with it. Wrong answers are reported through the given dialogs, which must
 * outlive the screen.
 *
 * The window is named "remember" (its objectName), and every control by its
 * own name ("Text1", "Command1", "ans[0]" ...). Its timer dies with it.
 *
 * A screen reader is told each code step as it shows ("Step 3: Right 7"),
 * the hiding of the code with the opening of row 1, each right answer with
 * the row it opens, and the right answer in the last row. Each row's
 * options are named with their row ("Row 1 left", "Row 1 right").
 */
class Remember : public ExerciseScreen
{
    Q_OBJECT

public:
    /// The dialogs must outlive the screen.
    explicit Remember(Dialogs &dialogs, QWidget *parent = nullptr);

    const RememberDrill &drill() const { return m_drill; }

protected:
    void opening() override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowControls
    {
        QLabel *rl = nullptr;
        QLineEdit *num = nullptr;
        QFrame *frame = nullptr;
        QRadioButton *left = nullptr;
        QRadioButton *right = nullptr;
        QButtonGroup *group = nullptr;
        QLineEdit *ans = nullptr;
    };

    void createFixedControls(QWidget *central);
    void createRow(QWidget *central, int row);
    void buildTabOrder();

    void startClicked();
    void timerTicked();
    void optionClicked(int row, Choice choice);
    void answerKeyPressed(int row, const QKeyEvent &event);
    void answerTextChanged(int row, const QString &text);
    void announceTick(int stepsBefore);
    void announceRightAnswer(int row, bool nextRowWasShown);

    void render();
    void renderRow(int row);
    void renderTimer();
    int answerRowOf(const QObject *object) const;

    RememberDrill m_drill;
    QTimer *m_timer = nullptr;
    std::array<RowControls, RememberDrill::kRowCount> m_rows;
    DelayBox *m_delayBox = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_back = nullptr;
    QList<QWidget *> m_tabOrder;
};

} // namespace quorbel
