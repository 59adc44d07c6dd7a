// What a screen reader is told on both exercise screens, seen through the
// accessibility events the screens send, as a platform bridge sees them.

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
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace quorbel;

namespace {

/// Every announcement made, as a screen reader reads it when told that the
/// notification shows.
struct Heard
{
    QAccessible::Role role;
    QString name;
    bool focusable;
};

QList<Heard> &heard()
{
    static QList<Heard> list;
    return list;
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
        if (event->type() != QAccessible::ObjectShow || !qobject_cast<Announcer *>(event->object()))
            return;
        QAccessibleInterface *iface = event->accessibleInterface();
        heard().append(
            {iface->role(), iface->text(QAccessible::Name), iface->state().focusable != 0});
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

QStringList heardTexts()
{
    QStringList texts;
    for (const Heard &one : std::as_const(heard()))
        texts << one.name;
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

} // namespace

class TestAnnouncements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void announcerIsNeverDrawnNorFocused();
    void scoredGuessesAreAnnounced();
    void winIsLeftToItsMessageBox();
    void digitBoxIsReadWithItsDigit();
    void newGamesAreAnnounced_data();
    void newGamesAreAnnounced();
    void drillIsAnnouncedStepByStep();
    void wrongAnswerIsLeftToItsMessageBox();
    void rowsSayWhichRowTheyAre();
    void shownRowsAreNewToScreenReaders();

private:
    [[nodiscard]] bool openGuessForm();
    [[nodiscard]] bool openTrainer();
    [[nodiscard]] bool reachAnswerPhase();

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

void TestAnnouncements::announcerIsNeverDrawnNorFocused()
{
    QVERIFY(openGuessForm());
    const Announcer *announcer = m_guess->findChild<Announcer *>();
    QVERIFY(announcer != nullptr);
    QVERIFY(!announcer->isVisible());
    QCOMPARE(announcer->size(), QSize(0, 0));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    // Showing the screen says nothing by itself.
    QVERIFY(heard().isEmpty());

    typeInto(otherDigits(QString::fromStdString(m_guess->game().ans())).left(4));
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(heard().size(), 1);
    QCOMPARE(heard()[0].role, QAccessible::Notification);
    QVERIFY(!heard()[0].focusable);
    QCOMPARE(focus()->objectName(), QStringLiteral("txt[0]"));
}

void TestAnnouncements::scoredGuessesAreAnnounced()
{
    QVERIFY(openGuessForm());
    const QString secret = QString::fromStdString(m_guess->game().ans());
    const QString strangers = otherDigits(secret);
    const QString rotated = secret.mid(1) + secret.left(1);
    const QString twoInPlace = secret.left(2) + strangers.left(2);

    typeInto(rotated);
    QTest::keyClick(focus(), Qt::Key_Return);
    typeInto(twoInPlace);
    QTest::keyClick(focus(), Qt::Key_Return);
    // An incomplete guess is not scored and tells nothing.
    typeInto(strangers.left(2));
    QTest::keyClick(focus(), Qt::Key_Return);

    QCOMPARE(heardTexts(),
        QStringList({rotated + ": 0 A 4 B. Attempt 2.", twoInPlace + ": 2 A 0 B. Attempt 3."}));
}

void TestAnnouncements::winIsLeftToItsMessageBox()
{
    QVERIFY(openGuessForm());
    typeInto(QString::fromStdString(m_guess->game().ans()));
    QTest::keyClick(focus(), Qt::Key_Return);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages[0].text.startsWith(QStringLiteral("That's Right!!")));
    QVERIFY(heard().isEmpty());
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

void TestAnnouncements::newGamesAreAnnounced_data()
{
    QTest::addColumn<QString>("entry"); // typed into the input box; none for "RePlay"
    QTest::addColumn<QString>("said");
    QTest::newRow("RePlay") << QString() << "New number of 4 digits.";
    QTest::newRow("five digits") << "5"
                                 << "New number of 5 digits.";
    QTest::newRow("two digits") << "2"
                                << "New number of 2 digits.";
    QTest::newRow("invalid entry") << "9"
                                   << "New number of 4 digits.";
}

void TestAnnouncements::newGamesAreAnnounced()
{
    QFETCH(QString, entry);
    QFETCH(QString, said);
    QVERIFY(openGuessForm());

    if (entry.isNull()) {
        QTest::mouseClick(m_guess->findChild<QWidget *>(QStringLiteral("btReset")), Qt::LeftButton);
    } else {
        m_dialogs.replies << entry;
        QTest::mouseClick(m_guess->findChild<QWidget *>(QStringLiteral("btSet")), Qt::LeftButton);
    }

    QCOMPARE(heardTexts(), QStringList {said});
    QCOMPARE(focus()->objectName(), QStringLiteral("txt[0]"));
}

void TestAnnouncements::drillIsAnnouncedStepByStep()
{
    QVERIFY(openTrainer());
    QVERIFY(reachAnswerPhase());

    QStringList expected;
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        expected << QStringLiteral("Step %1: %2 %3")
                        .arg(row + 1)
                        .arg(trainerControl<QLabel>("rl", row)->text(), codeDigit(row));
    }
    expected << "Code hidden. Row 1: choose left or right, then type the digit.";
    QCOMPARE(heardTexts(), expected);

    heard().clear();
    expected.clear();
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        QTest::mouseClick(codeOption(row), Qt::LeftButton);
        typeInto(codeDigit(row));
        expected << (row + 1 < RememberDrill::kRowCount
                ? QStringLiteral("Correct. Row %1: choose left or right.").arg(row + 2)
                : QStringLiteral("Correct. All 10 rows are right."));
    }
    // A row answered again opens nothing new.
    QTest::mouseClick(trainerControl<QLineEdit>("ans", 0), Qt::LeftButton);
    typeInto(codeDigit(0));
    expected << "Correct.";
    QCOMPARE(heardTexts(), expected);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestAnnouncements::wrongAnswerIsLeftToItsMessageBox()
{
    QVERIFY(openTrainer());
    QVERIFY(reachAnswerPhase());
    heard().clear();

    QTest::mouseClick(codeOption(0), Qt::LeftButton);
    // No step has the digit 0.
    typeInto(QStringLiteral("0"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(heard().isEmpty());
}

void TestAnnouncements::rowsSayWhichRowTheyAre()
{
    QVERIFY(openTrainer());
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        for (const char *option : {"Option1", "Option2"}) {
            QAccessibleInterface *iface =
                QAccessible::queryAccessibleInterface(trainerControl<QRadioButton>(option, row));
            // A screen reader names the row on entering it.
            QCOMPARE(
                iface->parent()->text(QAccessible::Name), QStringLiteral("Row %1").arg(row + 1));
            QCOMPARE(iface->text(QAccessible::Name),
                option == QLatin1String("Option1") ? "left" : "right");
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
