#include "commandline.h"

#include <QCommandLineOption>

#include <algorithm>
#include <iterator>

namespace quorbel {

namespace {

// Qt's own options, as Qt 6 reads them: QGuiApplication, QApplication,
// the X11 platform and QML's debugger take them out of the arguments
// before the program sees any.
struct QtOption
{
    const char *name;
    const char *valueName; // none for an option without a value
    const char *description;
    bool valueAfterEquals; // Qt also reads "-name=value"
    bool forPlayers = false; // in the short help, not only in --help-all
};

constexpr QtOption qtOptions[] = {
    {"platform", "name[:options]", "Qt's platform: xcb, wayland, offscreen, ...", false, true},
    {"platformtheme", "theme", "Qt's platform theme.", false},
    {"platformpluginpath", "path", "Where Qt looks for its platforms.", false},
    {"plugin", "plugin", "A further Qt plugin to load; may be repeated.", false},
    {"style", "style", "Qt's widget style, such as Fusion.", true, true},
    {"stylesheet", "file", "A Qt style sheet to apply.", true},
    {"qwindowgeometry", "geometry", "The first window's geometry, as 640x480+50+50.", false},
    {"qwindowtitle", "title", "The title of the first window.", false},
    {"qwindowicon", "icon", "The icon of the windows.", false},
    {"reverse", nullptr, "Lays the windows out from right to left.", false, true},
    {"session", "session", "The session a session manager restores.", false},
    {"display", "display", "X11: the display to use in place of $DISPLAY.", false, true},
    {"name", "name", "X11: the program's instance name.", false},
    {"visual", "id", "X11: the visual to draw with.", false},
    {"geometry", "geometry", "X11: as --qwindowgeometry.", false},
    {"title", "title", "X11: as --qwindowtitle.", false},
    {"icon", "icon", "X11: as --qwindowicon.", false},
    {"nograb", nullptr, "X11: never grabs the mouse or the keyboard.", false},
    {"dograb", nullptr, "X11: grabs them even under a debugger.", false},
    {"widgetcount", nullptr, "Reports at the end how many widgets were left.", false},
    {"testability", nullptr, "Loads Qt's testability plugin.", false},
    {"qmljsdebugger", "value", "Qt's QML debugger, as port:1234[,block].", true},
};

const QString helpOption = QStringLiteral("help");
const QString helpAllOption = QStringLiteral("help-all");
const QString versionOption = QStringLiteral("version");
const QString pointer = QStringLiteral(" (quorbel --help lists the options)");

const QtOption *qtOption(QStringView name)
{
    const auto found = std::find_if(std::begin(qtOptions), std::end(qtOptions),
        [name](const QtOption &option) { return name == QLatin1StringView(option.name); });
    return found == std::end(qtOptions) ? nullptr : found;
}

// An option's name as the parser reads it: without its one or two dashes
// and without the value after "=".
QStringView optionName(QStringView argument)
{
    QStringView name = argument.sliced(argument.startsWith(u"--") ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

bool isOption(QStringView argument)
{
    return argument.size() > 1 && argument.startsWith(u'-');
}

// An argument as a mistake line quotes it: a whole file pasted in by
// mistake is not written back.
QString shortened(const QString &argument)
{
    constexpr qsizetype longest = 60;
    if (argument.size() <= longest)
        return argument;
    return argument.left(longest - 3) + QStringLiteral("...");
}

QString quoted(const QStringList &arguments)
{
    QStringList quotedArguments;
    for (const QString &argument : arguments)
        quotedArguments.append(u'\'' + shortened(argument) + u'\'');
    return quotedArguments.join(QStringLiteral(", "));
}

// The program's options and Qt's; all of Qt's where `allOfQt`, else only
// those a player may want.
void addOptions(QCommandLineParser &parser, bool allOfQt)
{
    parser.addOption({{QStringLiteral("h"), helpOption}, QStringLiteral("Shows this help.")});
    parser.addOption({helpAllOption, QStringLiteral("Shows this help with all of Qt's options.")});
    parser.addOption({{QStringLiteral("v"), versionOption},
        QStringLiteral("Shows the name and version of the program.")});
    for (const QtOption &option : qtOptions) {
        const QString name = QLatin1StringView(option.name);
        const QString description = QLatin1StringView(option.description);
        QCommandLineOption qtOption = option.valueName == nullptr
            ? QCommandLineOption(name, description)
            : QCommandLineOption(name, description, QLatin1StringView(option.valueName));
        if (!allOfQt && !option.forPlayers)
            qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
}

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(QUORBEL_DESCRIPTION "."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    describe(m_parser);
    addOptions(m_parser, false);

    m_mistake = mistakeIn(arguments);
    if (!m_mistake.isEmpty())
        m_request = Request::Mistake;
    else if (m_parser.isSet(helpAllOption))
        m_request = Request::HelpAll;
    else if (m_parser.isSet(helpOption))
        m_request = Request::Help;
    else if (m_parser.isSet(versionOption))
        m_request = Request::Version;
}

QStringList CommandLine::argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.isEmpty())
        arguments.append(QStringLiteral("quorbel"));
    return arguments;
}

QString CommandLine::mistakeIn(const QStringList &arguments)
{
    const bool parsed = m_parser.parse(arguments);
    const QStringList unknown = m_parser.unknownOptionNames();
    // Unknown options, and the Qt options given as "-platform=xcb": the
    // parser takes that form, Qt leaves it alone, and the program would
    // start on another platform than the one asked for.
    QStringList refused;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
        const QString &argument = arguments[i];
        if (!isOption(argument))
            continue;
        const QStringView name = optionName(argument);
        if (unknown.contains(name)) {
            refused.append(argument);
            continue;
        }
        const QtOption *option = qtOption(name);
        if (option == nullptr || option->valueName == nullptr)
            continue;
        if (!argument.contains(u'='))
            ++i; // its value, whatever it looks like
        else if (!option->valueAfterEquals)
            refused.append(argument);
    }
    if (!refused.isEmpty()) {
        return (refused.size() == 1 ? QStringLiteral("quorbel: unknown option ")
                                    : QStringLiteral("quorbel: unknown options "))
            + quoted(refused) + pointer;
    }
    if (!parsed) {
        // A value missing, or given to an option that takes none, in Qt's
        // words: "Missing value after '-platform'."
        QString error = m_parser.errorText();
        if (error.endsWith(u'.'))
            error.chop(1);
        if (!error.isEmpty())
            error[0] = error[0].toLower();
        return QStringLiteral("quorbel: ") + error + pointer;
    }
    const QStringList positional = m_parser.positionalArguments();
    if (!positional.isEmpty()) {
        return (positional.size() == 1 ? QStringLiteral("quorbel: unexpected argument ")
                                       : QStringLiteral("quorbel: unexpected arguments "))
            + quoted(positional) + pointer;
    }
    return {};
}

QString CommandLine::helpText() const
{
    QString text;
    if (m_request == Request::HelpAll) {
        QCommandLineParser allOptions;
        describe(allOptions);
        addOptions(allOptions, true);
        text = allOptions.helpText();
    } else {
        text = m_parser.helpText();
    }
    // Without an application object the parser knows no program name.
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("quorbel"));
    text += QStringLiteral("\nThe options from --platform on are Qt's own, taken as Qt takes them;"
                           "\neach may be written with one dash as well: -platform offscreen.\n");
    if (m_request != Request::HelpAll)
        text += QStringLiteral("Qt has more of them: --help-all lists them all.\n");
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("quorbel " QUORBEL_VERSION);
}

} // namespace quorbel
