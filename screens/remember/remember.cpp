/*
 * Lays out the rows of the drill at fixed places and keeps the controls in step with a
 * RememberDrill. Start and option clicks, answer keys, text changes and timer ticks go to the
 * drill, and render() then copies its state to the rows and the timer. A round runs from
 * startClicked() through the ticks that show and then hide the code, to the rows where a direction
 * is clicked and a digit typed. Announcements and the move of the focus into an answer box come
 * after render(). What they need to know of the state before a change is read before the drill is
 * called.
 */
#include "remember.h"

#include "delaybox.h"
#include "dialogs.h"
#include "freshaccessible.h"
#include "numberbox.h"
#include "screencolours.h"
#include "screenfonts.h"
#include "taborder.h"
#include "twips.h"
#include "wrappingbutton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace quorbel {

namespace {

// Places of one row's controls, in twips. The options are children of the row's frame, so moving
// the frame moves them along; the other places are relative to the central widget.
struct RowPlace
{
    int rlLeft, rlTop;
    int numLeft, numTop;
    int frameLeft, frameTop;
    int leftLeft, leftTop; ///< "left" option, within the frame
    int rightLeft, rightTop, rightWidth; ///< "right" option, within the frame
    int ansLeft, ansTop;
};

// Indexed by row, from 0. Should kRowCount grow without new entries here, the added rows would be
// zero-filled: they would lie at 0,0 with a "right" option of no width, and the compiler would
// accept it.
constexpr std::array<RowPlace, RememberDrill::kRowCount> kRowPlaces {{
    {756, 600, 1320, 540, 3168, 396, 120, 120, 720, 120, 600, 4788, 540},
    {756, 972, 1320, 996, 3168, 796, 120, 120, 720, 120, 636, 4788, 940},
    {756, 1392, 1320, 1392, 3168, 1196, 120, 120, 720, 120, 672, 4788, 1340},
    {756, 1788, 1320, 1788, 3168, 1596, 108, 108, 756, 108, 636, 4788, 1740},
    {756, 2184, 1320, 2184, 3168, 1996, 120, 120, 720, 120, 600, 4788, 2140},
    {756, 2580, 1320, 2580, 3168, 2396, 120, 120, 720, 144, 636, 4788, 2540},
    {756, 2976, 1320, 2976, 3168, 2796, 120, 120, 720, 120, 636, 4788, 2940},
    {756, 3372, 1320, 3372, 3168, 3196, 120, 120, 720, 108, 672, 4788, 3340},
    {756, 3768, 1320, 3768, 3168, 3596, 120, 120, 720, 108, 636, 4788, 3740},
    {756, 4164, 1332, 4140, 3168, 3996, 120, 120, 720, 108, 636, 4788, 4140},
}};

// Sizes in twips that all rows share; only the width of the "right" option varies, and so stands
// in the table.
constexpr int kRlWidth = 432, kRlHeight = 252;
constexpr int kBoxWidth = 252, kBoxHeight = 264;
constexpr int kFrameWidth = 1548, kFrameHeight = 492;
constexpr int kLeftWidth = 492, kOptionHeight = 372;

// Joins a name and a row counted from 0: "ans" and 3 give "ans[3]".
QString indexedName(const char *name, int row)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(row);
}

// The parent owns the label, so callers that need no later access drop the pointer.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// Brings the two options in line with the drill's choice. setChecked() does not emit clicked(),
// the signal optionClicked() is connected to, so rendering a choice never comes back as a player's
// click.
void setChoice(QButtonGroup &group, QAbstractButton &left, QAbstractButton &right, Choice choice)
{
    switch (choice) {
    case Choice::Left:
        left.setChecked(true);
        break;
    case Choice::Right:
        right.setChecked(true);
        break;
    case Choice::None:
        // An exclusive group keeps its checked button; only a
        // non-exclusive one lets it go.
        if (QAbstractButton *checked = group.checkedButton()) {
            group.setExclusive(false);
            checked->setChecked(false);
            group.setExclusive(true);
        }
        break;
    }
}

} // namespace

// The order matters: the tab order takes pointers to the fixed controls and to every row, and
// render() dereferences every row's controls, so both come after all of them are created.
Remember::Remember(Dialogs &dialogs, QWidget *parent)
    : ExerciseScreen(dialogs, parent)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("remember"));
    setWindowTitle(QStringLiteral("Training...(Secret Code To Open A Safe Box)"));
    resize(twipsSize(7068, 6180));
    setFont(controlFont());
    auto *central = new QWidget(this);
    setCentralWidget(central);

    createFixedControls(central);
    for (int row = 0; row < RememberDrill::kRowCount; ++row)
        createRow(central, row);
    buildTabOrder();

    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Qt's default coarse timer may be off by about 5 percent of the interval; a precise one keeps
    // the steps even.
    m_timer->setTimerType(Qt::PreciseTimer);
    // Only a starting value: renderTimer() passes the drill's own interval whenever it starts the
    // timer.
    m_timer->setInterval(RememberDrill::kDefaultIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Remember::timerTicked);

    // The rows are built with placeholder texts and default visibility. This first render()
    // replaces them with the cleared drill's state before the screen is shown.
    m_drill.clearRows();
    render();
}

void Remember::createFixedControls(QWidget *central)
{
    makeLabel(central, QStringLiteral("Label1"), QStringLiteral("The Code Is:"),
        twipsRect(240, 120, 1116, 252));
    makeLabel(central, QStringLiteral("Label2"), QStringLiteral("The Answer Is:"),
        twipsRect(2520, 120, 1584, 252));
    makeLabel(central, QStringLiteral("Label3"), QStringLiteral("Delay Time:"),
        twipsRect(324, 4932, 1020, 336));

    m_delayBox = new DelayBox(central);
    m_delayBox->setObjectName(QStringLiteral("Text1"));
    // The drill gets its delay from this text when "Start!" is clicked, so this is the delay of a
    // player who changes nothing.
    m_delayBox->setText(QStringLiteral("2"));
    m_delayBox->setToolTip(
        QStringLiteral("Please change the number from1 to 10 to set delay time"));
    m_delayBox->setAccessibleName(QStringLiteral("Delay time in seconds"));
    m_delayBox->setGeometry(twipsRect(1512, 4932, 444, 336));

    makeLabel(central, QStringLiteral("Label4"), QStringLiteral("Seconds"),
        twipsRect(2088, 4932, 552, 300));

    m_start = new WrappingButton(QStringLiteral("Command2"), QStringLiteral("Start!"),
        twipsRect(3528, 4896, 1488, 444), central);
    m_start->setToolTip(QStringLiteral("Click here to start training"));
    m_back = new WrappingButton(QStringLiteral("Command1"), QStringLiteral("Back"),
        twipsRect(5436, 4896, 1380, 444), central);
    m_back->setToolTip(QStringLiteral("按此回到主程式"));
    connect(m_start, &QPushButton::clicked, this, &Remember::startClicked);
    connect(m_back, &QPushButton::clicked, this, &Remember::backClicked);
}

// Creates the controls of one row and stores them in m_rows. Call it once for each row from 0 to
// kRowCount - 1; the row is captured by value in the handlers, which pass it to the drill as an
// index.
void Remember::createRow(QWidget *central, int row)
{
    const RowPlace &place = kRowPlaces[static_cast<std::size_t>(row)];
    RowControls &controls = m_rows[static_cast<std::size_t>(row)];
    // Accessible names count from 1, object names and handlers from 0: row 0 is "Answer 1" to a
    // screen reader and "ans[0]" by name.
    const QString step = QString::number(row + 1);

    controls.rl = makeLabel(central, indexedName("rl", row), QStringLiteral("Left"),
        twipsRect(place.rlLeft, place.rlTop, kRlWidth, kRlHeight));
    controls.rl->setAccessibleDescription(QStringLiteral("Direction of step %1").arg(step));

    controls.num = new QLineEdit(central);
    controls.num->setObjectName(indexedName("num", row));
    controls.num->setEnabled(false);
    controls.num->setFont(mingFont(10.2, QFont::Bold));
    // Sets the red in the disabled colour group too. The box is never enabled here, so without
    // that its digit would show in the style's grey.
    setFixedTextOnWhite(controls.num, QColor(0xFF, 0x00, 0x00));
    controls.num->setAccessibleName(QStringLiteral("Code digit %1").arg(step));
    controls.num->setGeometry(twipsRect(place.numLeft, place.numTop, kBoxWidth, kBoxHeight));

    controls.frame = new QFrame(central);
    controls.frame->setObjectName(indexedName("Frame1", row));
    controls.frame->setFrameShape(QFrame::NoFrame);
    controls.frame->setGeometry(
        twipsRect(place.frameLeft, place.frameTop, kFrameWidth, kFrameHeight));

    controls.left = new QRadioButton(QStringLiteral("left"), controls.frame);
    controls.left->setObjectName(indexedName("Option1", row));
    controls.left->setGeometry(twipsRect(place.leftLeft, place.leftTop, kLeftWidth, kOptionHeight));
    controls.right = new QRadioButton(QStringLiteral("right"), controls.frame);
    controls.right->setObjectName(indexedName("Option2", row));
    controls.right->setGeometry(
        twipsRect(place.rightLeft, place.rightTop, place.rightWidth, kOptionHeight));
    // Each option names its row itself, first: braille shows the focused
    // control, and the row's frame would stand left of the cells a display
    // shows. The frame has no name, so that the row is not said twice.
    controls.left->setAccessibleName(QStringLiteral("Row %1 left").arg(step));
    controls.right->setAccessibleName(QStringLiteral("Row %1 right").arg(step));
    // Holds the row's two options as an exclusive pair and gives setChoice() the checked button to
    // release.
    controls.group = new QButtonGroup(this);
    controls.group->addButton(controls.left);
    controls.group->addButton(controls.right);
    // clicked() rather than toggled(): it comes from a press by the player, not from the
    // setChecked() calls of render().
    connect(controls.left, &QRadioButton::clicked, this,
        [this, row] { optionClicked(row, Choice::Left); });
    connect(controls.right, &QRadioButton::clicked, this,
        [this, row] { optionClicked(row, Choice::Right); });

    controls.ans = new NumberBox(central);
    controls.ans->setObjectName(indexedName("ans", row));
    controls.ans->setEnabled(false);
    controls.ans->setAccessibleName(QStringLiteral("Answer %1").arg(step));
    controls.ans->setGeometry(twipsRect(place.ansLeft, place.ansTop, kBoxWidth, kBoxHeight));
    // Lets eventFilter() see a key before the box enters it, so that the drill judges the key
    // first and learns the new text afterwards through textChanged.
    controls.ans->installEventFilter(this);
    connect(controls.ans, &QLineEdit::textChanged, this,
        [this, row](const QString &text) { answerTextChanged(row, text); });
}

// Sets the Tab chain, which follows neither the layout nor the order of creation: row 0 goes left
// then right, the later rows right then left, and "Back" and "Start!" stand between rows 2 and 3.
// Hidden or disabled widgets may stay in the list, since Qt skips them on Tab and opening() tests
// for them.
void Remember::buildTabOrder()
{
    const auto row = [this](int index) -> const RowControls & {
        return m_rows[static_cast<std::size_t>(index)];
    };
    // Labels and frames take no focus and are left out of the chain.
    m_tabOrder = {row(0).left, row(0).right};
    for (int i = 1; i <= 2; ++i)
        m_tabOrder << row(i).right << row(i).left;
    m_tabOrder << m_back << m_start;
    for (int i = 3; i <= 9; ++i)
        m_tabOrder << row(i).right << row(i).left;
    for (int i = 1; i <= 8; ++i)
        m_tabOrder << row(i).num;
    for (int i = 8; i >= 1; --i)
        m_tabOrder << row(i).ans;
    m_tabOrder << row(0).num << row(0).ans << row(9).num << row(9).ans << m_delayBox;
    chainTabOrder(m_tabOrder);
}

void Remember::opening()
{
    // The first control in the tab order that can take the focus: with
    // every row hidden, "Back".
    for (QWidget *widget : std::as_const(m_tabOrder)) {
        // isVisibleTo() asks whether the widget would show once this screen does, so the test does
        // not depend on the screen itself being visible already.
        if (widget->isVisibleTo(this) && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool Remember::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab come here from the focus widget. Refusing means
    // claiming the key as handled without moving anything.
    if (m_delayBox->refusesToLeave())
        return true;
    return ExerciseScreen::focusNextPrevChild(next);
}

// Only watches the keys of the answer boxes. The result is the base class's, so a judged key is
// not swallowed here and still reaches its box.
bool Remember::eventFilter(QObject *watched, QEvent *event)
{
    const int row = answerRowOf(watched);
    if (row >= 0 && event->type() == QEvent::KeyPress)
        answerKeyPressed(row, *static_cast<QKeyEvent *>(event));
    return ExerciseScreen::eventFilter(watched, event);
}

void Remember::startClicked()
{
    // A click is refused before it lands, but assistive technology can
    // press the button while the delay box keeps the focus.
    if (m_delayBox->refusesToLeave())
        return;
    // The delay is handed over as typed; turning it into an interval is the drill's work, and
    // renderTimer() reads the result.
    m_drill.start(m_delayBox->text().toStdString());
    // Stopped here so that rendering starts it afresh: the first tick then
    // comes a whole interval after the click, even mid-drill.
    m_timer->stop();
    render();
}

void Remember::timerTicked()
{
    // Read before tick() changes the state, as it is the index of the row this tick shows.
    const int stepsBefore = m_drill.stepNo();
    m_drill.tick();
    render();
    announceTick(stepsBefore);
}

// Tells the outcome of one tick. With ten rows, a count of 2 announces rows()[2] as "Step 3", 9
// announces "Step 10", and 10 means that no row was left to show and the code is now hidden.
void Remember::announceTick(int stepsBefore)
{
    if (stepsBefore < RememberDrill::kRowCount) {
        const DrillRow &shown = m_drill.rows()[static_cast<std::size_t>(stepsBefore)];
        const QString direction = QString::fromStdString(shown.dirWord);
        const QString digit = QString::fromStdString(shown.digitText);
        const QString format = QStringLiteral("Step %1: %2 %3");
        // The first arg() fills %1 with the number; the second fills %2 and %3 in a single pass.
        announce(format.arg(stepsBefore + 1).arg(direction, digit));
    } else {
        announce(QStringLiteral("Code hidden. Row 1: choose left or right, then type the digit."));
    }
}

// Passes the choice to the drill, which returns whether the row's answer box was enabled by it.
// render() has to come before setFocus(), because a disabled widget does not take the focus.
void Remember::optionClicked(int row, Choice choice)
{
    const bool enabledAnswer = m_drill.chooseDirection(row, choice);
    render();
    if (enabledAnswer)
        m_rows[static_cast<std::size_t>(row)].ans->setFocus(Qt::OtherFocusReason);
}

void Remember::answerKeyPressed(int row, const QKeyEvent &event)
{
    // Only keys that make a character are answers. Tab makes one but moves
    // the focus instead; Delete is an editing key, although X11 gives it
    // the text U+007F.
    const int key = event.key();
    if (event.text().isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab
        || key == Qt::Key_Delete)
        return;
    // Must be read before answerKey(), which may open the next row and so hide whether it was open
    // already. The bound is tested first, as the last row has no successor to index.
    const bool nextRowWasShown = row + 1 < RememberDrill::kRowCount
        && m_drill.rows()[static_cast<std::size_t>(row + 1)].answerShown;
    // No message means a right answer; a message is the text to show for a wrong one.
    const std::optional<std::string> message = m_drill.answerKey(row, event.text().toStdString());
    render();
    if (!message) {
        announceRightAnswer(row, nextRowWasShown);
        return;
    }
    // Nothing is refused: once the message is closed the key goes on into
    // the box as ordinary typing.
    showMessageBox(QString::fromStdString(*message), applicationTitle());
}

// Rows are announced from 1, so the row after index 0 is row + 2, "Row 2". The last row is tested
// first, since it opens no other.
void Remember::announceRightAnswer(int row, bool nextRowWasShown)
{
    // "Correct", not "Right", which is also a direction.
    if (row + 1 == RememberDrill::kRowCount)
        announce(QStringLiteral("Correct. All 10 rows are right."));
    else if (nextRowWasShown)
        announce(QStringLiteral("Correct."));
    else
        announce(QStringLiteral("Correct. Row %1: choose left or right.").arg(row + 2));
}

// Hands the drill the box's text after each change. The render() that follows never writes typed
// text back, so the cursor stays put and no further textChanged arises.
void Remember::answerTextChanged(int row, const QString &text)
{
    m_drill.setAnswerText(row, text.toStdString());
    render();
}

// Called after each change to the drill. It goes through all rows, since one call may change
// several, as starting or hiding the code does.
void Remember::render()
{
    for (int row = 0; row < RememberDrill::kRowCount; ++row)
        renderRow(row);
    renderTimer();
}

void Remember::renderRow(int row)
{
    const DrillRow &state = m_drill.rows()[static_cast<std::size_t>(row)];
    RowControls &controls = m_rows[static_cast<std::size_t>(row)];

    controls.rl->setText(QString::fromStdString(state.dirWord));
    controls.num->setText(QString::fromStdString(state.digitText));
    setVisibleAfresh(controls.rl, state.codeShown);
    setVisibleAfresh(controls.num, state.codeShown);

    setVisibleAfresh(controls.frame, state.answerShown);
    setVisibleAfresh(controls.left, state.answerShown);
    setVisibleAfresh(controls.right, state.answerShown);
    setVisibleAfresh(controls.ans, state.answerShown);
    controls.ans->setEnabled(state.answerEnabled);
    setChoice(*controls.group, *controls.left, *controls.right, state.choice);

    // Text flows from the box to the drill, and only an emptying flows back. A non-empty
    // answerText is left alone here, even if it differs from the box.
    if (state.answerText.empty() && !controls.ans->text().isEmpty()) {
        // The drill emptied the answer itself; telling it so is not needed.
        const QSignalBlocker quiet(controls.ans);
        controls.ans->clear();
    }
}

// Starts or stops the timer to match the drill. A running timer is left alone, since start() would
// begin its interval anew and every render would put off the next tick. A changed interval
// therefore takes effect only once the timer has been stopped, as startClicked() does.
void Remember::renderTimer()
{
    // An interval of 0 means no ticks; a zero-interval QTimer would fire
    // whenever the event loop is idle.
    const bool ticking = m_drill.timerRunning() && m_drill.interval() > 0;
    if (!ticking)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start(m_drill.interval());
}

// Finds the row by comparing pointers; -1 means that the object is not an answer box.
int Remember::answerRowOf(const QObject *object) const
{
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        if (m_rows[static_cast<std::size_t>(row)].ans == object)
            return row;
    }
    return -1;
}

} // namespace quorbel
