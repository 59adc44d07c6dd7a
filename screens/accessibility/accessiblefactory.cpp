#include "accessiblefactory.h"

#include "announcer.h"
#include "announceraccessible.h"
#include "buttonaccessible.h"
#include "labelaccessible.h"
#include "lineeditaccessible.h"
#include "listaccessible.h"
#include "messageboxaccessible.h"
#include "widgetaccessible.h"

#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace quorbel {

namespace {

// The widgets whose interface in Qt is QAccessibleWidget itself with a
// role, or one that tells nothing more of the screens' own widgets of that
// kind: served with the same role, and their places in the window
// system's pixels. Qt asks by each class of a widget in turn, its own
// first, so a widget of a class named nowhere here comes to "QWidget" only
// where Qt would give it the plain interface too.
QAccessibleInterface *createPlainInterface(const QString &className, QWidget *widget)
{
    static const QHash<QString, QAccessible::Role> roles = {
        {QStringLiteral("QMainWindow"), QAccessible::Window},
        {QStringLiteral("QDialog"), QAccessible::Dialog},
        {QStringLiteral("QDialogButtonBox"), QAccessible::Grouping},
        {QStringLiteral("QFrame"), QAccessible::Border},
        {QStringLiteral("QWidget"), QAccessible::Client},
    };
    const auto role = roles.constFind(className);
    if (role == roles.constEnd())
        return nullptr;
    auto *made = new WidgetAccessible(widget, *role);
    // A widget being destroyed is asked for as a QWidget, and Qt would file
    // an object made for it now after it has told of the widget's end: its
    // interface says it is no longer valid, and none is given.
    if (made->isValid())
        return made;
    delete made;
    return nullptr;
}

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    // Push and option buttons, whose actions must go the way clicks go; a
    // button with a menu is left to Qt.
    if (className == QLatin1String("QPushButton")) {
        auto *button = static_cast<QPushButton *>(object);
        if (button->menu() == nullptr)
            return new ButtonAccessible(button, QAccessible::PushButton);
    }
    if (className == QLatin1String("QRadioButton"))
        return new ButtonAccessible(static_cast<QRadioButton *>(object), QAccessible::RadioButton);
    // A hidden text, such as a password, is left to Qt's own description.
    if (className == QLatin1String("QLineEdit")) {
        auto *edit = static_cast<QLineEdit *>(object);
        if (edit->echoMode() == QLineEdit::Normal)
            return new LineEditAccessible(edit);
    }
    // A list widget, which a label names on braille too. Other list views
    // (a combo box's popup among them) are left to Qt.
    if (className == QLatin1String("QListWidget"))
        return new ListAccessible(static_cast<QListWidget *>(object));
    // A label that shows a picture or a film is left to Qt.
    if (className == QLatin1String("QLabel")) {
        auto *label = static_cast<QLabel *>(object);
        if (label->pixmap().isNull() && label->picture().isNull() && label->movie() == nullptr)
            return new LabelAccessible(label);
    }
    if (className == QLatin1String("QMessageBox"))
        return new MessageBoxAccessible(static_cast<QMessageBox *>(object));
    if (object->isWidgetType())
        return createPlainInterface(className, static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    QAccessible::installFactory(createInterface);
}

} // namespace quorbel
