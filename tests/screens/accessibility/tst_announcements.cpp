// What a screen reader is told on both exercise screens, and what it shows
// on braille, seen through the accessibility events and interfaces the
// screens give, as a platform bridge sees them.

// Clicks travel through the window, as on the trainer's own test.
#define QTEST_QPA_MOUSE_HANDLING
// The recording bridge below is a plugin built into this test.
#define QT_STATICPLUGIN

#include "announcer.h"
#include "guessform.h"
#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace quorbel;

namespace {

/// The texts a screen reader reads of a notification, as Orca does: not its
/// name, but its showing static texts that no relation ties to anything,
/// each once, leaving out those its name already holds. Orca shows them on
/// braille, and speaks them after the notification's role and name.
QString shownTexts(QAccessibleInterface *notification)
{
    QStringList texts;
    const QString name = notification->text(QAccessible::Name);
    for (int i = 0; i < notification->childCount(); ++i) {
        QAccessibleInterface *child = notification->child(i);
        const QAccessible::State state = child->state();
        const QString text = child->text(QAccessible::Name);
        if (child->role() == QAccessible::StaticText && child->relations().isEmpty()
            && !state.invisible && !state.offscreen && !text.trimmed().isEmpty()
            && !name.contains(text) && !texts.contains(text))
            texts << text;
    }
    return texts.join(QString());
}

/// One announcement, as a screen reader reads it when told that the
/// notification shows.
struct Heard
{
    QAccessible::Id notification;
    QAccessible::Role role;
    QString name;
    QString shown;
    bool focusable;
};

/// A move of the focus as a screen reader is told of it: the name of the
/// object that has it, and its text then.
struct FocusMove
{
    QString name;
    QString value;
};

/// A change of a text box's text, and whether the box had the focus.
struct TextChange
{
    QString box;
    bool focused;
};

QList<Heard> &heard()
{
    static QList<Heard> list;
    return list;
}

QList<FocusMove> &focusMoves()
{
    static QList<FocusMove> list;
    return list;
}

QList<TextChange> &textChanges()
{
    static QList<TextChange> list;
    return list;
}

bool isTextChange(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved
        || type == QAccessible::TextUpdated;
}

/// Sees every accessibility event, as the platform's own bridge to screen
/// readers does; the bridges hear of them whether or not a screen reader
/// listens, which is all an offscreen test can have.
class RecordingBridge : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override { }
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        if (iface == nullptr)
            return;
        if (event->type() == QAccessible::ObjectShow
            && iface->role() == QAccessible::Notification) {
            heard().append({QAccessible::uniqueId(iface), iface->role(),
                iface->text(QAccessible::Name), shownTexts(iface), iface->state().focusable != 0});
        } else if (event->type() == QAccessible::Focus) {
            focusMoves().append({iface->text(QAccessible::Name), iface->text(QAccessible::Value)});
        } else if (isTextChange(event->type())) {
            if (const auto *box = qobject_cast<QLineEdit *>(event->object()))
                textChanges().append({box->objectName(), box->hasFocus()});
        }
    }
};

} // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recordingbridge.json")

public:
    QAccessibleBridge *create(const QString &) override
    {
        // Qt keeps its bridges until the process ends and frees none of
        // them; holding on to this one says so to the leak checker.
        static QAccessibleBridge *made = nullptr;
        made = new RecordingBridge;
        return made;
    }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace {

QStringList heardShown()
{
    QStringList texts;
    for (const Heard &one : std::as_const(heard()))
        texts << one.shown;
    return texts;
}

QWidget *focus()
{
    return QApplication::focusWidget();
}

void typeInto(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(focus(), character.toLatin1());
}

QString otherDigits(const QString &secret)
{
    QString unused = QStringLiteral("0123456789");
    for (const QChar digit : secret)
        unused.remove(digit);
    return unused;
}

/// What the player does before the screen readers' texts are compared.
enum class Play { Guesses, RePlay, DigitCount, Drill, Answers, AnswerAgain };

} // namespace

Q_DECLARE_METATYPE(Play)

class TestAnnouncements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void announcerIsNeverDrawnNorFocused();
    void announcementsAreShownAndSpokenOnce_data();
    void announcementsAreShownAndSpokenOnce();
    void announcerKeepsTheLatestTexts();
    void winIsLeftToItsMessageBox();
    void wrongAnswerIsLeftToItsMessageBox();
    void scoredGuessLeavesNoEmptiedBoxAtTheFocus();
    void digitBoxIsReadWithItsDigit();
    void historyIsLabelledAndReadLineByLine();
    void historyLinesFollowTheList();
    void optionsSayTheirRowFirst();
    void shownRowsAreNewToScreenReaders();

private:
    [[nodiscard]] bool openGuessForm();
    [[nodiscard]] bool openTrainer();
    [[nodiscard]] bool reachAnswerPhase();
    /// Waits until the ten steps and the hiding of the code have been told.
    [[nodiscard]] static bool allStepsHeard()
    {
        return QTest::qWaitFor([] { return heard().size() == RememberDrill::kRowCount + 1; });
    }
    QStringList playGuesses();
    QStringList playDrill();
    QStringList playAnswers(bool answerAgain);
    void scoreGuess(const QString &digits);

    QString secret() const { return QString::fromStdString(m_guess->game().ans()); }
    QListWidget *history() const
    {
        return m_guess->findChild<QListWidget *>(QStringLiteral("List1"));
    }
    template<class T>
    T *trainerControl(const char *name, int row) const
    {
        return m_trainer->findChild<T *>(
            QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(row));
    }
    QRadioButton *codeOption(int row) const
    {
        const bool left = m_trainer->drill().codeDir()[static_cast<std::size_t>(row)] == "Left";
        return trainerControl<QRadioButton>(left ? "Option1" : "Option2", row);
    }
    QString codeDigit(int row) const
    {
        return QString::fromStdString(
            m_trainer->drill().rows()[static_cast<std::size_t>(row)].digitText);
    }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<GuessForm> m_guess;
    std::unique_ptr<Remember> m_trainer;
};

void TestAnnouncements::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    heard().clear();
    focusMoves().clear();
    textChanges().clear();
    m_dialogs.messages.clear();
    m_dialogs.replies.clear();
}

void TestAnnouncements::cleanup()
{
    m_guess.reset();
    m_trainer.reset();
}

bool TestAnnouncements::openGuessForm()
{
    m_guess = std::make_unique<GuessForm>(m_dialogs);
    m_guess->show();
    return QTest::qWaitForWindowActive(m_guess.get());
}

bool TestAnnouncements::openTrainer()
{
    m_trainer = std::make_unique<Remember>(m_dialogs);
    m_trainer->show();
    return QTest::qWaitForWindowActive(m_trainer.get());
}

bool TestAnnouncements::reachAnswerPhase()
{
    TrainerSteps::startDrill(m_trainer.get(), QStringLiteral("0.01"));
    return QTest::qWaitFor(
        [this] { return trainerControl<QRadioButton>("Option1", 0)->isVisible(); }, 5000);
}

void TestAnnouncements::scoreGuess(const QString &digits)
{
    typeInto(digits);
    QTest::keyClick(focus(), Qt::Key_Return);
    // The loop comes round between a player's guesses, and the result is
    // told then.
    QTest::qWait(0);
}

QStringList TestAnnouncements::playGuesses()
{
    const QString strangers = otherDigits(secret());
    const QString rotated = secret().mid(1) + secret().left(1);
    const QString twoInPlace = secret().left(2) + strangers.left(2);
    scoreGuess(rotated);
    scoreGuess(twoInPlace);
    // An incomplete guess is not scored and tells nothing.
    scoreGuess(strangers.left(2));
    return {QStringLiteral("Guess 1: %1, 0 A 4 B.").arg(rotated),
        QStringLiteral("Guess 2: %1, 2 A 0 B.").arg(twoInPlace)};
}

QStringList TestAnnouncements::playDrill()
{
    if (!reachAnswerPhase())
        return {QStringLiteral("the answers never opened")};
    QStringList said;
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        said << QStringLiteral("Step %1: %2 %3")
                    .arg(row + 1)
                    .arg(trainerControl<QLabel>("rl", row)->text(), codeDigit(row));
    }
    return said << "Code hidden. Row 1: choose left or right, then type the digit.";
}

QStringList TestAnnouncements::playAnswers(bool answerAgain)
{
    if (!reachAnswerPhase() || !allStepsHeard())
        return {QStringLiteral("the code was not told")};
    heard().clear();
    QStringList said;
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        QTest::mouseClick(codeOption(row), Qt::LeftButton);
        typeInto(codeDigit(row));
        said << (row + 1 < RememberDrill::kRowCount
                ? QStringLiteral("Correct. Row %1: choose left or right.").arg(row + 2)
                : QStringLiteral("Correct. All 10 rows are right."));
    }
    if (!answerAgain)
        return said;
    // A row answered again opens nothing new.
    if (!QTest::qWaitFor([&said] { return heard().size() == said.size(); }))
        return {QStringLiteral("the answers were not told")};
    heard().clear();
    QTest::mouseClick(trainerControl<QLineEdit>("ans", 0), Qt::LeftButton);
    typeInto(codeDigit(0));
    return {QStringLiteral("Correct.")};
}

void TestAnnouncements::announcerIsNeverDrawnNorFocused()
{
    QVERIFY(openGuessForm());
    const Announcer *announcer = m_guess->findChild<Announcer *>();
    QVERIFY(announcer != nullptr);
    QVERIFY(!announcer->isVisible());
    QCOMPARE(announcer->size(), QSize(0, 0));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    // Showing the screen says nothing by itself.
    QTest::qWait(0);
    QVERIFY(heard().isEmpty());

    scoreGuess(otherDigits(secret()).left(4));
    QTRY_COMPARE(heard().size(), 1);
    QCOMPARE(heard()[0].role, QAccessible::Notification);
    QVERIFY(!heard()[0].focusable);
    QVERIFY(!announcer->isVisible());
    QCOMPARE(focus()->objectName(), QStringLiteral("txt[0]"));
}

void TestAnnouncements::announcementsAreShownAndSpokenOnce_data()
{
    QTest::addColumn<Play>("play");
    QTest::addColumn<QString>("entry"); // typed into the digit count's input box
    QTest::addColumn<QStringList>("said"); // when known beforehand
    QTest::newRow("scored guesses") << Play::Guesses << QString() << QStringList();
    QTest::newRow("RePlay") << Play::RePlay << QString() << QStringList {"New number of 4 digits."};
    QTest::newRow("five digits") << Play::DigitCount << "5"
                                 << QStringList {"New number of 5 digits."};
    QTest::newRow("invalid digit count")
        << Play::DigitCount << "9" << QStringList {"New number of 4 digits."};
    QTest::newRow("code steps, code hidden") << Play::Drill << QString() << QStringList();
    QTest::newRow("right answers, the last") << Play::Answers << QString() << QStringList();
    QTest::newRow("a row answered again") << Play::AnswerAgain << QString() << QStringList();
}

void TestAnnouncements::announcementsAreShownAndSpokenOnce()
{
    QFETCH(Play, play);
    QFETCH(QString, entry);
    QFETCH(QStringList, said);
    const bool onTrainer =
        play == Play::Drill || play == Play::Answers || play == Play::AnswerAgain;
    QVERIFY(onTrainer ? openTrainer() : openGuessForm());

    switch (play) {
    case Play::Guesses:
        said = playGuesses();
        break;
    case Play::RePlay:
        QTest::mouseClick(m_guess->findChild<QWidget *>(QStringLiteral("btReset")), Qt::LeftButton);
        break;
    case Play::DigitCount:
        m_dialogs.replies << entry;
        QTest::mouseClick(m_guess->findChild<QWidget *>(QStringLiteral("btSet")), Qt::LeftButton);
        break;
    case Play::Drill:
        said = playDrill();
        break;
    case Play::Answers:
    case Play::AnswerAgain:
        said = playAnswers(play == Play::AnswerAgain);
        break;
    }

    // Shown on braille whole, and spoken once: the notification's name adds
    // nothing to what its text says.
    QTRY_COMPARE(heardShown(), said);
    for (const Heard &one : std::as_const(heard())) {
        QCOMPARE(one.role, QAccessible::Notification);
        QCOMPARE(one.name, QString());
        // A screen reader that comes round to a notification late still
        // reads its own text, not a later one.
        QAccessibleInterface *late = QAccessible::accessibleInterface(one.notification);
        QVERIFY(late != nullptr);
        QCOMPARE(shownTexts(late), one.shown);
    }
    if (play == Play::RePlay || play == Play::DigitCount)
        QCOMPARE(focus()->objectName(), QStringLiteral("txt[0]"));
}

void TestAnnouncements::announcerKeepsTheLatestTexts()
{
    QWidget window;
    auto *announcer = new Announcer(&window);
    const auto kept = static_cast<int>(Announcer::kKept);
    // Told in the order announced, also within one event.
    for (int i = 1; i <= kept + 4; ++i)
        announcer->announce(QStringLiteral("Text %1").arg(i));
    QTRY_COMPARE(heard().size(), kept + 4);
    QCOMPARE(heard().first().shown, "Text 1");
    QCOMPARE(heard().last().shown, QStringLiteral("Text %1").arg(kept + 4));

    // The oldest are gone; the group holds the latest, oldest first.
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(group->childCount(), kept);
    QCOMPARE(shownTexts(group->child(0)), "Text 5");
    QCOMPARE(group->indexOfChild(group->child(kept - 1)), kept - 1);
    QVERIFY(QAccessible::accessibleInterface(heard()[3].notification) == nullptr);
    QVERIFY(QAccessible::accessibleInterface(heard()[4].notification) != nullptr);
    QVERIFY(group->state().invisible);
}

void TestAnnouncements::winIsLeftToItsMessageBox()
{
    QVERIFY(openGuessForm());
    scoreGuess(secret());

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages[0].text.startsWith(QStringLiteral("That's Right!!")));
    QTest::qWait(0);
    QVERIFY(heard().isEmpty());
}

void TestAnnouncements::wrongAnswerIsLeftToItsMessageBox()
{
    QVERIFY(openTrainer());
    QVERIFY(reachAnswerPhase());
    QVERIFY(allStepsHeard());
    heard().clear();

    QTest::mouseClick(codeOption(0), Qt::LeftButton);
    // No step has the digit 0.
    typeInto(QStringLiteral("0"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QTest::qWait(0);
    QVERIFY(heard().isEmpty());
}

void TestAnnouncements::scoredGuessLeavesNoEmptiedBoxAtTheFocus()
{
    QVERIFY(openGuessForm());
    // The guess is scored from the last box, which the player went back to.
    typeInto(otherDigits(secret()).left(4));
    QTest::keyClick(focus(), Qt::Key_Left);
    QCOMPARE(focus()->objectName(), QStringLiteral("txt[3]"));
    focusMoves().clear();
    textChanges().clear();

    QTest::keyClick(focus(), Qt::Key_Return);

    // A screen reader shows the box with the focus, and follows its text:
    // the focus goes to the first box already emptied, and no other box is
    // emptied while the player is in it.
    QStringList emptied;
    for (const TextChange &change : std::as_const(textChanges())) {
        QVERIFY2(!change.focused || change.box == "txt[0]", qPrintable(change.box));
        if (!emptied.contains(change.box))
            emptied << change.box;
    }
    QCOMPARE(emptied, QStringList({"txt[0]", "txt[1]", "txt[2]", "txt[3]"}));
    QCOMPARE(focusMoves().size(), 1);
    QCOMPARE(focusMoves()[0].name, "Digit 1");
    QCOMPARE(focusMoves()[0].value, QString());
}

void TestAnnouncements::digitBoxIsReadWithItsDigit()
{
    QVERIFY(openGuessForm());
    typeInto(QStringLiteral("7"));
    QLineEdit *box = m_guess->findChild<QLineEdit *>(QStringLiteral("txt[0]"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(iface->text(QAccessible::Name), "Digit 1");
    QCOMPARE(iface->text(QAccessible::Value), "7");
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), "7");
    // A screen reader reads the text run by run: one run holds it all.
    int start = -1;
    int end = -1;
    text->attributes(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 1));

    // Text written by assistive technology is typed into the box: its key
    // empties the box, and the digit lands, as typing it there would.
    iface->editableTextInterface()->insertText(1, QStringLiteral("8"));
    QTRY_COMPARE(box->text(), "8");
}

void TestAnnouncements::historyIsLabelledAndReadLineByLine()
{
    QVERIFY(openGuessForm());
    const QString first = otherDigits(secret()).left(4);
    const QString second = secret().mid(1) + secret().left(1);
    scoreGuess(first);
    scoreGuess(second);
    // Qt 6.4 tells of a line made current as of the focus moving there,
    // also while the list does not have the focus: lines added while the
    // player is in a box become no current line.
    QCOMPARE(history()->currentRow(), -1);

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(history());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), "Guess history");
    // Braille shows a list's label, which only this relation gives.
    const auto labels = list->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->role(), QAccessible::StaticText);
    QCOMPARE(labels[0].first->text(QAccessible::Name), "Guess history");
    QVERIFY(labels[0].first->state().invisible);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(1)->text(QAccessible::Name), second + "--->0A4B");
    QCOMPARE(list->indexOfChild(list->child(1)), 1);
    QCOMPARE(list->child(1)->parent(), list);
    QVERIFY(list->focusChild() == nullptr);

    // Tab from the last box reaches the list, and each arrow makes another
    // line current and focused.
    for (int box = 0; box < 4; ++box)
        QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), history());
    QTest::keyClick(focus(), Qt::Key_Down);
    QTest::keyClick(focus(), Qt::Key_Up);
    QCOMPARE(history()->currentRow(), 0);
    QAccessibleInterface *current = list->focusChild();
    QVERIFY(current != nullptr);
    QVERIFY(current->state().focused);
    QVERIFY(current->state().selected);
    QCOMPARE(current->text(QAccessible::Name), first + "--->0A0B");
    QVERIFY(!list->child(1)->state().focused);
    // Qt tells of the current line by its row, as the list's child; the
    // bridge names it so.
    QAccessibleEvent focused(history(), QAccessible::Focus);
    focused.setChild(0);
    QCOMPARE(focused.accessibleInterface(), current);
}

void TestAnnouncements::historyLinesFollowTheList()
{
    QVERIFY(openGuessForm());
    scoreGuess(otherDigits(secret()).left(4));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(history());
    QAccessibleInterface *before = list->child(0);
    QVERIFY(before != nullptr);
    const QAccessible::Id beforeId = QAccessible::uniqueId(before);

    QTest::mouseClick(m_guess->findChild<QWidget *>(QStringLiteral("btReset")), Qt::LeftButton);
    QCOMPARE(list->childCount(), 0);
    QVERIFY(list->child(0) == nullptr);
    // The cleared line's object is gone, and the next game's first line,
    // in the same row, is another object, named by its own text.
    QVERIFY(QAccessible::accessibleInterface(beforeId) == nullptr);
    const QString guess = otherDigits(secret()).right(4);
    scoreGuess(guess);
    QCOMPARE(list->childCount(), 1);
    QVERIFY(QAccessible::uniqueId(list->child(0)) != beforeId);
    QVERIFY(list->child(0)->text(QAccessible::Name).startsWith(guess + "--->"));
}

void TestAnnouncements::optionsSayTheirRowFirst()
{
    QVERIFY(openTrainer());
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        for (const char *option : {"Option1", "Option2"}) {
            QAccessibleInterface *iface =
                QAccessible::queryAccessibleInterface(trainerControl<QRadioButton>(option, row));
            // Braille shows the focused option at the start of the line:
            // its name carries the row, and the frame around it says it
            // no more.
            const QString side = option == QLatin1String("Option1") ? "left" : "right";
            QCOMPARE(
                iface->text(QAccessible::Name), QStringLiteral("Row %1 %2").arg(row + 1).arg(side));
            QCOMPARE(iface->parent()->text(QAccessible::Name), QString());
            QCOMPARE(trainerControl<QRadioButton>(option, row)->text(), side);
        }
    }
}

void TestAnnouncements::shownRowsAreNewToScreenReaders()
{
    QVERIFY(openTrainer());
    const QList<QWidget *> row0 {
        trainerControl<QWidget>("rl", 0), trainerControl<QWidget>("num", 0)};
    QList<QAccessible::Id> hiddenIds;
    for (QWidget *widget : row0) {
        QAccessibleInterface *hidden = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(hidden->state().invisible);
        hiddenIds << QAccessible::uniqueId(hidden);
    }

    TrainerSteps::startDrill(m_trainer.get(), QStringLiteral("5"));
    for (qsizetype i = 0; i < row0.size(); ++i) {
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(row0[i]);
        QVERIFY(!shown->state().invisible);
        // A screen reader that read the row while it was hidden meets a new
        // object, and reads its states afresh.
        QVERIFY(QAccessible::uniqueId(shown) != hiddenIds[i]);
    }
}

QUORBEL_TEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
