/*
 * Describes a button to assistive technology by its caption, its state and the actions it offers.
 * Answers start from what QAccessibleWidget reports, and are read from the live widget at the time
 * of asking. Requested actions are handed to PointerClick instead of being carried out here.
 */
#include "buttonaccessible.h"

#include "pointerclick.h"

#include <QAbstractButton>
#include <QPushButton>

namespace quorbel {

namespace {

// A caption as it is read: its mnemonic marks ("&Yes", "R&&D") dropped.
QString withoutMnemonic(const QString &caption)
{
    QString read;
    read.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and keeps what follows, so "R&&D" gives "R&D"; a lone "&" at the end
        // stays.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        read += caption[i];
    }
    return read;
}

} // namespace

ButtonAccessible::ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{ }

QAbstractButton *ButtonAccessible::button() const
{
    // The cast relies on the constructor accepting nothing but a QAbstractButton.
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    // An accessible name set on the widget wins over the caption.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutMnemonic(button()->text());
    return QAccessibleWidget::text(kind);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    if (button()->isDown())
        state.pressed = true;
    // The OK of a message box, which Enter presses.
    if (const auto *push = qobject_cast<const QPushButton *>(button()); push && push->isDefault())
        state.defaultButton = true;
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName)
{
    // Press and toggle both post the same click; names not matched here do nothing.
    if (actionName == pressAction() || actionName == toggleAction())
        PointerClick::post(button(), PointerClick::Effect::Click);
    else if (actionName == setFocusAction())
        PointerClick::post(button(), PointerClick::Effect::FocusOnly);
}

} // namespace quorbel
