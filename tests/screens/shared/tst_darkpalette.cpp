// Clicks travel through the window, as the window system delivers them, so
// that the trainer's delay box sees them.
#define QTEST_QPA_MOUSE_HANDLING

#include "guessform.h"
#include "mainform.h"
#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

using namespace quorbel;

namespace {

enum class Screen { MainMenu, Guess, TrainerShowingCode };

constexpr QPalette::ColorGroup kGroups[] = {
    QPalette::Active, QPalette::Inactive, QPalette::Disabled};

/// Relative luminance of a colour, as WCAG 2 defines it.
double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.03928F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

/// WCAG 2 contrast ratio of two colours, from 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

/// One colour of a palette: a role in a colour group, or in all of them.
struct PaletteColour
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor colour;
};

QPalette paletteOf(std::initializer_list<PaletteColour> colours)
{
    QPalette palette;
    for (const PaletteColour &one : colours)
        palette.setColor(one.group, one.role, one.colour);
    return palette;
}

/// The dark palette applications commonly give the Fusion style.
QPalette plainDarkPalette()
{
    constexpr auto all = QPalette::All;
    constexpr auto disabled = QPalette::Disabled;
    return paletteOf({
        {all, QPalette::Window, QColor(0x35, 0x35, 0x35)},
        {all, QPalette::WindowText, Qt::white},
        {all, QPalette::Base, QColor(0x2A, 0x2A, 0x2A)},
        {all, QPalette::AlternateBase, QColor(0x42, 0x42, 0x42)},
        {all, QPalette::Text, Qt::white},
        {all, QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {all, QPalette::ButtonText, Qt::white},
        {all, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA)},
        {all, QPalette::HighlightedText, Qt::white},
        {disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F)},
        {disabled, QPalette::Text, QColor(0x7F, 0x7F, 0x7F)},
        {disabled, QPalette::ButtonText, QColor(0x7F, 0x7F, 0x7F)},
    });
}

/// The main colours of qt6ct's "darker" scheme, whose fields are lighter
/// than its windows.
QPalette darkerPalette()
{
    constexpr auto all = QPalette::All;
    constexpr auto disabled = QPalette::Disabled;
    return paletteOf({
        {all, QPalette::Window, QColor(0x22, 0x20, 0x20)},
        {all, QPalette::WindowText, Qt::white},
        {all, QPalette::Base, QColor(0x3D, 0x3D, 0x3D)},
        {all, QPalette::Text, Qt::white},
        {all, QPalette::Button, QColor(0x42, 0x42, 0x45)},
        {all, QPalette::ButtonText, Qt::white},
        {all, QPalette::Highlight, QColor(0x12, 0x60, 0x8A)},
        {all, QPalette::HighlightedText, QColor(0xF9, 0xF9, 0xF9)},
        {disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80)},
        {disabled, QPalette::Text, QColor(0x80, 0x80, 0x80)},
        {disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80)},
        {disabled, QPalette::HighlightedText, QColor(0x80, 0x80, 0x80)},
    });
}

QString groupName(QPalette::ColorGroup group)
{
    switch (group) {
    case QPalette::Active:
        return QStringLiteral("active");
    case QPalette::Inactive:
        return QStringLiteral("inactive");
    default:
        return QStringLiteral("disabled");
    }
}

/// The colour a widget's background shows: its own when it fills it, or
/// else that of the nearest widget beneath that does.
QColor colourBehind(const QWidget *widget, QPalette::ColorGroup group)
{
    while (!widget->autoFillBackground() && !widget->isWindow())
        widget = widget->parentWidget();
    return widget->palette().color(group, QPalette::Window);
}

/// A text a widget draws: its colour role, and what it stands on.
struct DrawnText
{
    const char *what;
    QPalette::ColorRole text;
    QPalette::ColorRole background; ///< QPalette::Window: the colour behind the widget
};

QList<DrawnText> textsOf(const QWidget *widget)
{
    if (qobject_cast<const QPushButton *>(widget))
        return {{"caption", QPalette::ButtonText, QPalette::Button}};
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QRadioButton *>(widget))
        return {{"caption", QPalette::WindowText, QPalette::Window}};
    if (qobject_cast<const QLineEdit *>(widget))
        return {{"text", QPalette::Text, QPalette::Base}};
    if (qobject_cast<const QAbstractItemView *>(widget)) {
        return {{"line", QPalette::Text, QPalette::Base},
            {"selected line", QPalette::HighlightedText, QPalette::Highlight}};
    }
    return {};
}

/// The contrast a text needs: 4.5:1, as WCAG asks of normal text; the red
/// code digits, whose colour is fixed, reach 4:1 at best, on white.
double neededContrast(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("num[")) ? 3.0 : 4.5;
}

/**
 * Why the text reads worse than it needs in the group, or nothing. A text is
 * judged in the colour groups it is drawn in (a disabled widget in the
 * disabled one, any other in the active and the inactive one), and also in
 * every other group where the screen chose one of its two colours: those
 * must read whenever they are drawn. A pair of colours wholly the user's is
 * the user's choice.
 */
std::optional<QString> unreadable(
    const QWidget *widget, const DrawnText &drawn, QPalette::ColorGroup group)
{
    const QPalette users = QApplication::palette(widget);
    const QColor text = widget->palette().color(group, drawn.text);
    const QColor background = drawn.background == QPalette::Window
        ? colourBehind(widget, group)
        : widget->palette().color(group, drawn.background);
    const bool drawnInGroup = widget->isEnabled() == (group != QPalette::Disabled);
    const bool chosenByScreen = text != users.color(group, drawn.text)
        || background != users.color(group, drawn.background);
    const double ratio = contrast(text, background);
    if (!(drawnInGroup || chosenByScreen) || ratio >= neededContrast(widget))
        return std::nullopt;
    return QStringLiteral("%1 %2, %3: %4 on %5, %6:1")
        .arg(widget->objectName(), QLatin1String(drawn.what), groupName(group), text.name(),
            background.name())
        .arg(ratio, 0, 'f', 2);
}

/// The texts of the window's visible widgets that read worse than they
/// need, as lines for a failure message.
QStringList unreadableTexts(const QWidget &window)
{
    QStringList found;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        for (const DrawnText &drawn : textsOf(widget)) {
            for (const QPalette::ColorGroup group : kGroups) {
                if (const std::optional<QString> why = unreadable(widget, drawn, group))
                    found << *why;
            }
        }
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestDarkPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyTextReadsOnWhatItStandsOn_data();
    void everyTextReadsOnWhatItStandsOn();
    void buttonsKeepTheDesktopsColours_data();
    void buttonsKeepTheDesktopsColours();

private:
    void addRows() const;
    /// Opens the screen as the player meets it, with the palette of the row.
    [[nodiscard]] bool open(Screen screen);

    QPalette m_defaultPalette;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
};

void TestDarkPalette::initTestCase()
{
    m_defaultPalette = QApplication::palette();
}

void TestDarkPalette::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestDarkPalette::cleanup()
{
    m_window.reset();
    m_dialogs.reset();
    QApplication::setPalette(m_defaultPalette);
}

void TestDarkPalette::addRows() const
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<Screen>("screen");
    const std::pair<const char *, QPalette> palettes[] = {
        {"default", m_defaultPalette}, {"dark", plainDarkPalette()}, {"darker", darkerPalette()}};
    const std::pair<const char *, Screen> screens[] = {{"main menu", Screen::MainMenu},
        {"guess screen", Screen::Guess}, {"trainer showing the code", Screen::TrainerShowingCode}};
    for (const auto &[paletteName, palette] : palettes) {
        for (const auto &[screenName, screen] : screens)
            QTest::addRow("%s, %s", paletteName, screenName) << palette << screen;
    }
}

bool TestDarkPalette::open(Screen screen)
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    switch (screen) {
    case Screen::MainMenu:
        m_window = std::make_unique<MainForm>();
        break;
    case Screen::Guess:
        m_window = std::make_unique<GuessForm>(*m_dialogs);
        break;
    case Screen::TrainerShowingCode:
        m_window = std::make_unique<Remember>(*m_dialogs);
        break;
    }
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return false;
    if (screen == Screen::TrainerShowingCode) {
        // A delay of 0 shows the first step of the code at once, and keeps it.
        TrainerSteps::startDrill(m_window.get(), QStringLiteral("0"));
        return m_window->findChild<QLineEdit *>(QStringLiteral("num[0]"))->isVisible();
    }
    return true;
}

void TestDarkPalette::everyTextReadsOnWhatItStandsOn_data()
{
    addRows();
}

void TestDarkPalette::everyTextReadsOnWhatItStandsOn()
{
    QFETCH(Screen, screen);
    QVERIFY(open(screen));

    const QStringList unreadable = unreadableTexts(*m_window);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String("; "))));
}

void TestDarkPalette::buttonsKeepTheDesktopsColours_data()
{
    addRows();
}

void TestDarkPalette::buttonsKeepTheDesktopsColours()
{
    QFETCH(Screen, screen);
    QVERIFY(open(screen));

    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    for (const QPushButton *button : buttons) {
        const QPalette users = QApplication::palette(button);
        for (const QPalette::ColorGroup group : kGroups) {
            for (const auto role : {QPalette::Button, QPalette::ButtonText}) {
                QCOMPARE(button->palette().color(group, role), users.color(group, role));
            }
        }
    }
}

QUORBEL_TEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
