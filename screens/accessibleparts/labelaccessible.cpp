/*
 * Names a text label by what it shows and ties it to its buddy. text() first brings rich text down
 * to plain and only then drops mnemonic marks, while relations() adds the buddy's interface to
 * what the base class gives.
 */
#include "labelaccessible.h"

#include "withoutmnemonic.h"

#include <QLabel>
#include <QTextDocument>

namespace quorbel {

LabelAccessible::LabelAccessible(QLabel *label)
    : WidgetAccessible(label, QAccessible::StaticText)
{ }

QLabel *LabelAccessible::label() const
{
    return static_cast<QLabel *>(widget());
}

QString LabelAccessible::text(QAccessible::Text kind) const
{
    // A name set on the widget itself wins over the shown text.
    if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return WidgetAccessible::text(kind);
    const QLabel *shown = label();
    // Under AutoText a QLabel makes this same guess when it draws, so "<b>Speed</b>" is read as
    // "Speed".
    const bool rich = shown->textFormat() == Qt::RichText
        || (shown->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown->text()));
    QString read = shown->text();
    if (rich) {
        QTextDocument document;
        document.setHtml(read);
        read = document.toPlainText();
    }
    // Only a label with a buddy reads "&" as a mnemonic mark.
    return shown->buddy() != nullptr ? withoutMnemonic(read) : read;
}

LabelAccessible::Related LabelAccessible::relations(QAccessible::Relation match) const
{
    auto related = WidgetAccessible::relations(match);
    if (match & QAccessible::Labelled) {
        if (QWidget *buddy = label()->buddy())
            related.append({QAccessible::queryAccessibleInterface(buddy), QAccessible::Label});
    }
    return related;
}

} // namespace quorbel
