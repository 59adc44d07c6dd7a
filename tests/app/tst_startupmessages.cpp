// What is said while Qt starts is held back, and once it has started comes
// out as it was said: Qt's messages to the handler there was, and what the
// libraries wrote to standard error themselves, in their order.

#include "startupmessages.h"

#include <QTemporaryFile>
#include <QTest>

#include <unistd.h>

using namespace quorbel;

namespace {

void writeToStandardError(const char *text)
{
    QVERIFY(::write(STDERR_FILENO, text, qstrlen(text)) == static_cast<ssize_t>(qstrlen(text)));
}

void writeMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    writeToStandardError(("qt: " + text.toUtf8() + '\n').constData());
}

} // namespace

class TestStartupMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heldUntilReleasedThenInTheirOrder();
};

void TestStartupMessages::heldUntilReleasedThenInTheirOrder()
{
    QTemporaryFile written;
    QVERIFY(written.open());
    const int standardError = dup(STDERR_FILENO);
    QVERIFY(standardError != -1);
    QVERIFY(dup2(written.handle(), STDERR_FILENO) != -1);
    const QtMessageHandler testsHandler = qInstallMessageHandler(writeMessage);

    QByteArray whileHeld;
    {
        StartupMessages messages;
        writeToStandardError("libxcb: first\n");
        qWarning("held");
        writeToStandardError("libxcb: second\n");
        qInfo("held too");
        whileHeld = written.readAll();
        messages.release();
        qWarning("after");
    }
    qInstallMessageHandler(testsHandler);
    dup2(standardError, STDERR_FILENO);
    ::close(standardError);

    QCOMPARE(whileHeld, QByteArray());
    written.seek(0);
    QCOMPARE(written.readAll(),
        QByteArray("libxcb: first\nqt: held\nlibxcb: second\nqt: held too\nqt: after\n"));
}

QTEST_GUILESS_MAIN(TestStartupMessages)
#include "tst_startupmessages.moc"
