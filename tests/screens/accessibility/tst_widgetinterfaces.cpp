// What the program's accessible factory tells of the windows, labels,
// message boxes, frames and plain widgets Qt would describe itself: the
// roles and texts Qt's own interfaces give (measured on Qt 6.4), and, on the
// offscreen platform at a scale of 2, Qt's own places, since only X11's
// figures are converted.

#include "testmain.h"

#include <QAccessible>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Asks QAccessible for the interface of widgets built on the spot, and compares its role, texts,
// relations and rectangles with fixed expectations or with the widget's own geometry. The two
// _data methods fill tables, and QtTest runs the method of the same name once for each row, so
// column names and types have to agree with the QFETCH lines there. The other tests stand alone.
// No state is shared between tests, so their order does not matter.
class TestWidgetInterfaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesAsQtGives_data();
    void rolesAsQtGives();
    void labelsReadAsQtReadsThem_data();
    void labelsReadAsQtReadsThem();
    void messageBoxTexts();
    void widgetBeingDestroyedGetsNoObject();
    void placesUnchangedOffscreen();
};

void TestWidgetInterfaces::rolesAsQtGives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("role");

    // The kind serves twice, as the row's name and as the key by which rolesAsQtGives() picks the
    // class to build. The role travels as an int, the type fetched there.
    const auto row = [](const char *kind, QAccessible::Role role) {
        QTest::newRow(kind) << QString::fromLatin1(kind) << int(role);
    };
    row("QMainWindow", QAccessible::Window);
    row("QDialog", QAccessible::Dialog);
    row("QInputDialog", QAccessible::Dialog);
    row("QMessageBox", QAccessible::AlertMessage);
    row("QDialogButtonBox", QAccessible::Grouping);
    row("QFrame", QAccessible::Border);
    row("QWidget", QAccessible::Client);
    row("QLabel", QAccessible::StaticText);
}

void TestWidgetInterfaces::rolesAsQtGives()
{
    QFETCH(QString, kind);
    QFETCH(int, role);

    // A kind that matches no branch ends as a plain QWidget. The "QWidget" row relies on that, but
    // a new row without its own branch would be tested on the wrong class.
    std::unique_ptr<QWidget> widget;
    if (kind == QLatin1String("QMainWindow"))
        widget = std::make_unique<QMainWindow>();
    else if (kind == QLatin1String("QDialog"))
        widget = std::make_unique<QDialog>();
    else if (kind == QLatin1String("QInputDialog"))
        widget = std::make_unique<QInputDialog>();
    else if (kind == QLatin1String("QMessageBox"))
        widget = std::make_unique<QMessageBox>();
    else if (kind == QLatin1String("QDialogButtonBox"))
        widget = std::make_unique<QDialogButtonBox>();
    else if (kind == QLatin1String("QFrame"))
        widget = std::make_unique<QFrame>();
    else if (kind == QLatin1String("QLabel"))
        widget = std::make_unique<QLabel>(QStringLiteral("Text"));
    else
        widget = std::make_unique<QWidget>();
    widget->setWindowTitle(QStringLiteral("A title"));

    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(widget.get());
    QVERIFY(described != nullptr);
    QCOMPARE(int(described->role()), role);
    // Without a parent each of these widgets is a window, the frame and the button box too. The
    // label is left out because its name is its own text, not the title.
    if (widget->isWindow() && kind != QLatin1String("QLabel"))
        QCOMPARE(described->text(QAccessible::Name), QStringLiteral("A title"));
}

void TestWidgetInterfaces::labelsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withBuddy");
    QTest::addColumn<QString>("read");

    // "read" is the name expected for "text". With a buddy, "a && &b" gives "a & b": the doubled
    // mark becomes one ampersand, and the single one before b disappears.
    const auto row = [](const char *name, const char *text, bool withBuddy, const char *read) {
        QTest::newRow(name) << QString::fromUtf8(text) << withBuddy << QString::fromUtf8(read);
    };
    row("plain", "What Thing To Do:", false, "What Thing To Do:");
    // Only a buddy makes "&" a mnemonic mark; without one it is shown.
    row("mnemonic, buddy", "a && &b", true, "a & b");
    row("ampersand, no buddy", "&Hello", false, "&Hello");
    row("rich text", "<b>rich</b> t", false, "rich t");
}

void TestWidgetInterfaces::labelsReadAsQtReadsThem()
{
    QFETCH(QString, text);
    QFETCH(bool, withBuddy);
    QFETCH(QString, read);

    QWidget window;
    auto *label = new QLabel(text, &window);
    auto *edit = new QLineEdit(&window);
    if (withBuddy)
        label->setBuddy(edit);

    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(described->text(QAccessible::Name), read);
    const auto labelled = described->relations(QAccessible::Labelled);
    // A failed comparison leaves the test here, so front() below is not reached on an empty list.
    QCOMPARE(labelled.size(), withBuddy ? 1 : 0);
    if (withBuddy) {
        QCOMPARE(labelled.front().first, QAccessible::queryAccessibleInterface(edit));
        QCOMPARE(labelled.front().second, QAccessible::Label);
    }
}

void TestWidgetInterfaces::messageBoxTexts()
{
    // Three different strings, so that a text given in another's slot fails the comparison.
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("title"));
    box.setText(QStringLiteral("the text"));
    box.setInformativeText(QStringLiteral("info"));

    QAccessibleInterface *described = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(described->text(QAccessible::Name), QStringLiteral("title"));
    QCOMPARE(described->text(QAccessible::Value), QStringLiteral("the text"));
    QCOMPARE(described->text(QAccessible::Help), QStringLiteral("info"));
}

// A widget on its way out is asked for as a plain QWidget, after it has
// told Qt of its end: an object made then would stay filed for whatever
// comes to live at its address next.
void TestWidgetInterfaces::widgetBeingDestroyedGetsNoObject()
{
    auto *button = new QPushButton(QStringLiteral("Going"));
    bool asked = false;
    QAccessibleInterface *made = nullptr;
    // The signal comes while delete is running, when the QPushButton part is already gone, and the
    // lambda runs at once, so the locals it captures are still alive.
    connect(button, &QObject::destroyed, this, [&](QObject *gone) {
        asked = true;
        made = QAccessible::queryAccessibleInterface(gone);
    });
    delete button;
    // "made" starts as null and would pass the next check even if the lambda had not run; this
    // proves that it did.
    QVERIFY(asked);
    QCOMPARE(made, nullptr);
}

void TestWidgetInterfaces::placesUnchangedOffscreen()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto *layout = new QVBoxLayout(window.centralWidget());
    auto *label = new QLabel(QStringLiteral("What Thing To Do:"));
    auto *button = new QPushButton(QStringLiteral("Train To Memorize"));
    auto *edit = new QLineEdit(QStringLiteral("25"));
    auto *list = new QListWidget;
    list->addItem(QStringLiteral("A line"));
    // The layout hands the widgets to the central widget, so the window on the stack frees them
    // all.
    for (QWidget *child : std::initializer_list<QWidget *> {label, button, edit, list})
        layout->addWidget(child);
    // Away from the screen's corner, a place given relative to the window cannot pass for a global
    // one.
    window.move(31, 17);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At a ratio of 1 converted and unconverted places are equal, and the comparisons below would
    // prove nothing. The window handle is there to ask only once the window has been shown.
    if (window.windowHandle()->devicePixelRatio() != 2.0)
        QSKIP("The offscreen platform here gives no device pixel ratio of 2");

    const auto place = [](const QWidget *widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    for (QWidget *widget :
        std::initializer_list<QWidget *> {&window, window.centralWidget(), label, button, edit}) {
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->rect(), place(widget));
    }

    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(list)->child(0);
    // This rectangle counts from the viewport, not from the list with its frame, so the viewport
    // has to map it to the screen.
    const QRect lineInViewport = list->visualItemRect(list->item(0));
    QCOMPARE(line->rect(),
        QRect(list->viewport()->mapToGlobal(lineInViewport.topLeft()), lineInViewport.size()));
    // The way back: the centre of the line's own rectangle, a global point, has to find the same
    // line again.
    const QPoint lineCentre = line->rect().center();
    QCOMPARE(
        QAccessible::queryAccessibleInterface(list)->childAt(lineCentre.x(), lineCentre.y()), line);

    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    // The box holds "25", so offset 0 is the 2 and offset 1 the 5. The centre of each character's
    // rectangle has to lead back to that character's offset.
    const QRect first = text->characterRect(0);
    QVERIFY(place(edit).contains(first));
    QCOMPARE(text->offsetAtPoint(first.center()), 0);
    QCOMPARE(text->offsetAtPoint(text->characterRect(1).center()), 1);
}

QUORBEL_TEST_MAIN(TestWidgetInterfaces)
#include "tst_widgetinterfaces.moc"
