/*
 * Opens the real modal dialogs through QtDialogs and answers them from inside their own event
 * loops. Because the opening call blocks, each test first arms whenDialogOpens with an action,
 * then makes the call, and compares what the action recorded once the call has returned. The last
 * test runs the same mechanism through a GuessForm, where an input box is followed by a message
 * box. After each test, cleanup checks that no top-level widget is left.
 */
#include "guessform.h"
#include "qtdialogs.h"
#include "testmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quorbel;

// The program's real message box and input box, driven as a player would
// answer them while the screen that opened them waits.
class TestQtDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void messageBoxHasTextTitleAndOneOkButton();
    void inputBoxReturnsTheTypedText();
    void cancelledInputBoxReturnsEmpty();
    void invalidDigitCountThroughRealDialogs();

private:
    struct Seen
    {
        QString text;
        QString title;
    };

    // Runs action once the next modal dialog is up, from inside its loop.
    static void whenDialogOpens(std::function<void(QWidget *)> action);
    static Seen answerMessageBox(QWidget *dialog);
};

void TestQtDialogs::cleanup()
{
    // Objects given to deleteLater die only when an event loop handles their deferred delete, so
    // those events are delivered here before the widgets are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestQtDialogs::whenDialogOpens(std::function<void(QWidget *)> action)
{
    // Nothing after the opening call runs until the dialog closes, so a timer looks for the dialog
    // every 10 ms, and the dialog's own loop delivers its ticks.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // The timer stops before the action runs: an action may open a nested loop, and a further
        // tick in it would run the action a second time.
        poll->deleteLater();
        poll->stop();
        action(dialog);
    });
    poll->start();
}

TestQtDialogs::Seen TestQtDialogs::answerMessageBox(QWidget *dialog)
{
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (box == nullptr)
        return {QStringLiteral("<not a message box>"), {}};
    // Text and title are read before the click, because the click closes the box.
    Seen seen {box->text(), box->windowTitle()};
    const bool plain = box->icon() == QMessageBox::NoIcon && box->buttons().size() == 1
        && box->standardButton(box->buttons().constFirst()) == QMessageBox::Ok;
    // A box of the wrong shape is reported through the text, so the caller's comparison of the
    // text fails and shows the reason.
    if (!plain)
        seen.text.prepend(QStringLiteral("<not one OK button without icon> "));
    QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    return seen;
}

void TestQtDialogs::messageBoxHasTextTitleAndOneOkButton()
{
    Seen seen;
    whenDialogOpens([&seen](QWidget *dialog) { seen = answerMessageBox(dialog); });
    QtDialogs().showMessage(
        nullptr, QStringLiteral("Wrong!!，3Answer is right"), QStringLiteral("quorbel"));
    QCOMPARE(seen.text, QStringLiteral("Wrong!!，3Answer is right"));
    QCOMPARE(seen.title, QStringLiteral("quorbel"));
}

void TestQtDialogs::inputBoxReturnsTheTypedText()
{
    QString prompt;
    QString title;
    whenDialogOpens([&](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input != nullptr);
        prompt = input->labelText();
        title = input->windowTitle();
        auto *edit = input->findChild<QLineEdit *>();
        QVERIFY(edit != nullptr && edit->text().isEmpty());
        QTest::keyClicks(edit, QStringLiteral("3"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const QString reply = QtDialogs().askText(
        nullptr, QStringLiteral("How many?"), QStringLiteral("The Author Say："));
    QCOMPARE(reply, QStringLiteral("3"));
    QCOMPARE(prompt, QStringLiteral("How many?"));
    QCOMPARE(title, QStringLiteral("The Author Say："));
}

void TestQtDialogs::cancelledInputBoxReturnsEmpty()
{
    whenDialogOpens([](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        QTest::keyClicks(edit, QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QCOMPARE(QtDialogs().askText(nullptr, QStringLiteral("?"), QStringLiteral("t")), QString());
}

void TestQtDialogs::invalidDigitCountThroughRealDialogs()
{
    QtDialogs dialogs;
    GuessForm guess(dialogs);
    guess.show();
    QVERIFY(QTest::qWaitForWindowActive(&guess));

    Seen message;
    whenDialogOpens([&message](QWidget *input) {
        auto *edit = input->findChild<QLineEdit *>();
        QTest::keyClicks(edit, QStringLiteral("7"));
        // The second watcher is armed before Return is pressed, since accepting the input box
        // leads on to the message box, which blocks in turn.
        whenDialogOpens([&message](QWidget *box) { message = answerMessageBox(box); });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(guess.findChild<QPushButton *>(QStringLiteral("btSet")), Qt::LeftButton);

    QCOMPARE(message.text,
        QStringLiteral("Sorry！Your Input Is Invalid，Automatically Set To Four Digits"));
    QCOMPARE(message.title, QStringLiteral("The Author Say:"));
    // The typed 7 is outside the accepted range of 2 to 5, so the game falls back to 4.
    QCOMPARE(guess.game().numNo(), 4);
    // Focus comes back only after the window is active again, hence the retried comparison.
    QTRY_COMPARE(
        QApplication::focusWidget(), guess.findChild<QLineEdit *>(QStringLiteral("txt[0]")));
}

QUORBEL_TEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
