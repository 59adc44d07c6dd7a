#include "guessform.h"

#include "decimaldigits.h"
#include "freshaccessible.h"
#include "numberbox.h"
#include "screencolours.h"
#include "screenfonts.h"
#include "taborder.h"
#include "twips.h"
#include "virtualkey.h"
#include "windowskeycode.h"
#include "wrappingbutton.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <vector>

namespace quorbel {

namespace {

// The context menu the Menu key asks for, which the window system sends a
// box just before the key itself. The key is a box key like any other: it
// empties the box and moves on, and opens no menu. A click of the right
// button still opens the box's menu.
bool isMenuKeyContextMenu(const QEvent &event)
{
    return event.type() == QEvent::ContextMenu
        && static_cast<const QContextMenuEvent &>(event).reason() == QContextMenuEvent::Keyboard;
}

// Every message of the guess screen carries the title of the digit boxes'
// help.
QString authorTitle()
{
    return QString::fromUtf8(DigitBoxes::helpTitle());
}

} // namespace

GuessForm::GuessForm(Dialogs &dialogs, QWidget *parent)
    : ExerciseScreen(dialogs, parent)
    , m_boxes(*this)
{
    setObjectName(QStringLiteral("guessform"));
    setWindowTitle(QStringLiteral("To Guess a Number"));
    setCentralWidget(new QWidget(this));
    setFixedWindowColours(centralWidget(), QColor(0xFF, 0xE0, 0xC0));
    setFont(controlFont());
    resize(twipsSize(4692, 4188));

    for (int i = 0; i < DigitBoxes::kBoxCount; ++i)
        m_txt[static_cast<std::size_t>(i)] = createBox(i);
    createCounter();
    createHistory();
    // The buttons' colour #8080FF is not set: the style would not paint it.
    m_btOk = new WrappingButton(QStringLiteral("btOk"), QStringLiteral("This Number Is OK"),
        twipsRect(588, 1176, 1356, 516), centralWidget());
    m_btSet =
        new WrappingButton(QStringLiteral("btSet"), QStringLiteral("Change The Digits Of Number"),
            twipsRect(588, 1944, 1356, 516), centralWidget());
    m_btReset = new WrappingButton(QStringLiteral("btReset"), QStringLiteral("RePlay"),
        twipsRect(588, 2688, 1356, 516), centralWidget());
    m_btend = new WrappingButton(QStringLiteral("btend"), QStringLiteral("Back"),
        twipsRect(588, 3360, 1356, 516), centralWidget());
    chainTabOrder({m_txt[0], m_txt[1], m_txt[2], m_txt[3], m_list1, m_btOk, m_txt[4], m_btSet,
        m_btReset, m_btend});

    connect(m_btOk, &QPushButton::clicked, this, &GuessForm::btOkClicked);
    connect(m_btSet, &QPushButton::clicked, this, &GuessForm::btSetClicked);
    connect(m_btReset, &QPushButton::clicked, this, &GuessForm::btResetClicked);
    connect(m_btend, &QPushButton::clicked, this, &GuessForm::backClicked);

    m_txt[4]->setEnabled(false);
    m_txt[4]->hide();
    m_lb1->setText(QStringLiteral("1"));
}

QLineEdit *GuessForm::createBox(int i)
{
    auto *box = new NumberBox(centralWidget());
    box->setObjectName(QStringLiteral("txt[%1]").arg(i));
    box->setGeometry(twipsRect(336 + 420 * i, 336, 348, 432));
    box->setFont(mingFont(12, QFont::Bold));
    // White boxes on the peach window on every desktop: a dark box there
    // would look like a hole.
    setFixedBaseColours(box, Qt::white);
    box->setAccessibleName(QStringLiteral("Digit %1").arg(i + 1));
    box->installEventFilter(this);
    // textChanged also reports the program's own writes and pastes, and stays
    // silent when a box is written its own text: the change rule needs both.
    connect(box, &QLineEdit::textChanged, this, [this, i] { m_boxes.onBoxChange(i); });
    return box;
}

void GuessForm::createCounter()
{
    m_lb1 = new QLabel(centralWidget());
    m_lb1->setObjectName(QStringLiteral("lb1"));
    m_lb1->setGeometry(twipsRect(84, 420, 264, 348));
    setFixedWindowColours(m_lb1, QColor(0xFF, 0xE0, 0xC0));
    // The counter reaches a pixel into the first box; a label lies beneath
    // the boxes, never over them.
    m_lb1->lower();
    // Screen readers read the number itself as the name.
    m_lb1->setAccessibleDescription(QStringLiteral("Attempt number"));
}

void GuessForm::createHistory()
{
    m_list1 = new QListWidget(centralWidget());
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(twipsRect(2856, 336, 1524, 3504));
    m_list1->setFont(mingFont(10.8, QFont::Bold));
    // Every line has the same font and height; without this the list
    // measures all its lines again whenever one is added.
    m_list1->setUniformItemSizes(true);
    setFixedBaseColours(m_list1, QColor(0xC0, 0xFF, 0xFF));
    setFixedSelectionColours(m_list1);
    // The list's name, for screen readers, as the label it is labelled by:
    // braille shows a list's label, not its name. The label is never shown.
    auto *name = new QLabel(QStringLiteral("Guess history"), centralWidget());
    name->setObjectName(QStringLiteral("List1Label"));
    name->setBuddy(m_list1);
    name->hide();
}

void GuessForm::opening()
{
    focusBox(0);
    m_game.creatnum();
}

bool GuessForm::eventFilter(QObject *watched, QEvent *event)
{
    const int i = boxIndex(watched);
    if (i < 0)
        return ExerciseScreen::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        return isMenuKeyContextMenu(*event);
    case QEvent::KeyPress:
        return boxKeyPressed(i, *static_cast<const QKeyEvent *>(event));
    case QEvent::KeyRelease:
        boxKeyReleased(i, *static_cast<const QKeyEvent *>(event));
        return false;
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        // A modifier held across a move of the focus, a click, or its
        // window losing the focus (Alt+Tab) is not tapped alone.
        m_loneKey.interrupt();
        return false;
    default:
        return ExerciseScreen::eventFilter(watched, event);
    }
}

bool GuessForm::boxKeyPressed(int i, const QKeyEvent &key)
{
    const int code = windowsKeyCode(key);
    // Only a modifier's tap is judged by the latches and locks.
    if (!key.isAutoRepeat()) {
        m_loneKey.keyDown(code, modifierBits(key.modifiers()),
            LoneKey::isModifier(code) ? stuckModifiers(key) : 0);
    }
    // Tab belongs to the focus chain, not to the box.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return false;
    // A modifier going down may begin a chord; it acts on coming up alone.
    if (LoneKey::isModifier(code))
        return false;
    m_boxes.onBoxKeyDown(i, code);
    // Every other key goes on to the box, which enters its character into
    // box i although the focus has moved on; the change rule then judges it.
    return code == VirtualKey::Return || code == VirtualKey::F1 || code == VirtualKey::Apps;
}

void GuessForm::boxKeyReleased(int i, const QKeyEvent &key)
{
    const int code = windowsKeyCode(key);
    if (key.isAutoRepeat() || !LoneKey::isModifier(code))
        return;
    if (m_loneKey.keyUp(code, stuckModifiers(key)))
        m_boxes.onBoxKeyDown(i, code);
}

unsigned GuessForm::stuckModifiers(const QKeyEvent &key)
{
    // The X server tells them with the key, even for one handled after the
    // keys behind it were read.
    if (const std::optional<unsigned> told = m_xkbState.stuckAfter(key))
        return *told;
    // Elsewhere only Qt's state of now is known (on Wayland the state the
    // compositor last sent). A modifier latched by sticky keys is still in
    // force once its key is up; one that locks or unlocks goes unseen.
    if (key.type() == QEvent::KeyPress)
        return 0;
    return modifierBits(QGuiApplication::queryKeyboardModifiers());
}

int GuessForm::boxIndex(const QObject *object) const
{
    const auto found = std::find(m_txt.begin(), m_txt.end(), object);
    return found == m_txt.end() ? -1 : static_cast<int>(found - m_txt.begin());
}

std::string GuessForm::boxText(int i) const
{
    return m_txt[static_cast<std::size_t>(i)]->text().toStdString();
}

void GuessForm::setBoxText(int i, const std::string &text)
{
    m_txt[static_cast<std::size_t>(i)]->setText(QString::fromStdString(text));
}

void GuessForm::focusBox(int i)
{
    m_txt[static_cast<std::size_t>(i)]->setFocus();
}

void GuessForm::pressOk()
{
    btOkClicked();
}

void GuessForm::showMessage(const std::string &text, const std::string &title)
{
    showMessageBox(QString::fromStdString(text), QString::fromStdString(title));
}

int GuessForm::numNo() const
{
    return m_game.numNo();
}

void GuessForm::btOkClicked()
{
    std::vector<std::string> boxes;
    for (int i = 0; i < m_game.numNo(); ++i)
        boxes.push_back(boxText(i));
    const GuessGame::Outcome outcome = m_game.scoreGuess(boxes);
    if (const auto *incomplete = std::get_if<GuessGame::Incomplete>(&outcome))
        focusBox(incomplete->firstEmptyBox);
    else
        showScored(std::get<GuessGame::Scored>(outcome));
}

void GuessForm::showScored(const GuessGame::Scored &scored)
{
    m_lb1->setText(QString::number(m_game.serialNo()));
    m_list1->addItem(QString::fromStdString(scored.historyLine));
    // The first box is emptied before the focus comes to it, the others
    // once it has left them: a screen reader shows the box with the focus
    // and follows its text, and would show a box the player is leaving as
    // it is emptied.
    setBoxText(0, "");
    focusBox(0);
    for (int i = 1; i < m_game.numNo(); ++i)
        setBoxText(i, "");
    // After the focus move, so that the result is the last thing said. A
    // win's message box is read out by itself.
    if (!scored.wins) {
        announceScored(scored);
        return;
    }
    showMessageBox(QStringLiteral("That's Right!!，You Have Guessed")
            + QString::number(scored.guessesTaken) + QStringLiteral("Times"),
        authorTitle());
}

void GuessForm::announceScored(const GuessGame::Scored &scored)
{
    // The guess's own number, then the history line with its counts spelled
    // apart, so that "1A2B" is not read as one word.
    const QString guess =
        QString::fromStdString(scored.historyLine).section(QStringLiteral("--->"), 0, 0);
    const QString format = QStringLiteral("Guess %1: %2, %3 A %4 B.");
    announce(format.arg(scored.guessesTaken).arg(guess).arg(scored.a).arg(scored.b));
}

void GuessForm::btSetClicked()
{
    const QString entry = askForText(QStringLiteral("Please Input Two To Five Digits Of number"),
        QStringLiteral("The Author Say："));
    // Read as the digit boxes read their keys: a digit of any script is its
    // ASCII digit.
    if (!m_game.setDigitCount(withAsciiDigits(entry).toStdString())) {
        showMessageBox(
            QStringLiteral("Sorry！Your Input Is Invalid，Automatically Set To Four Digits"),
            authorTitle());
    }
    btResetClicked();
}

void GuessForm::btResetClicked()
{
    for (int i = 0; i < DigitBoxes::kBoxCount; ++i) {
        QLineEdit *box = m_txt[static_cast<std::size_t>(i)];
        const bool inPlay = i < m_game.numNo();
        setVisibleAfresh(box, inPlay);
        box->setEnabled(inPlay);
        if (inPlay)
            setBoxText(i, "");
    }
    m_game.replay();
    m_lb1->setText(QStringLiteral("1"));
    m_list1->clear();
    focusBox(0);
    announce(QStringLiteral("New number of %1 digits.").arg(m_game.numNo()));
}

} // namespace quorbel
