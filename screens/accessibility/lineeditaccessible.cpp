#include "lineeditaccessible.h"

#include "inputqueue.h"
#include "keytyping.h"
#include "pointerclick.h"
#include "screenpixels.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace quorbel {

namespace {

// The part of a box's text a write replaces: the offsets given, or the
// whole text as it stands when the write is typed.
struct TextRange
{
    int start = 0;
    int end = 0;
    bool wholeText = false;
};

// Whether a player could type into the box now: it is shown and enabled,
// and no modal dialog of another window blocks its own. A box of a screen
// that has asked to be left is gone by the time its write's turn comes.
bool takesTyping(const QLineEdit *edit)
{
    if (!edit->isEnabled() || !edit->isVisible() || edit->isReadOnly())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == edit->window();
}

// Types text over a range of the box's text, as it stands now, so that the
// write meets the rules typed keys meet: a box's own filters judge each
// character, and a box that takes no keys takes no write either. An empty
// text is typed as Delete.
void typeOver(QLineEdit *edit, TextRange range, const QString &text)
{
    if (!takesTyping(edit))
        return;
    const auto size = static_cast<int>(edit->text().size());
    const int start = range.wholeText ? 0 : std::clamp(range.start, 0, size);
    const int end = range.wholeText ? size : std::clamp(range.end, start, size);
    if (start == end && text.isEmpty())
        return;
    edit->setSelection(start, end - start);
    if (text.isEmpty())
        pressKey(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
}

// In its turn in the program's input, as a key typed now would be: after
// the input already waiting, and so that a message box the typing opens
// does not hold up the client that wrote. The range is read then, so that
// writes in a row act as typing in a row.
void typeInTurn(QLineEdit *edit, TextRange range, const QString &text)
{
    InputQueue::instance().enqueue(edit, [edit, range, text] { typeOver(edit, range, text); });
}

// Where the character at offset is drawn, global, in Qt's
// device-independent pixels; null for no character there. Measured from the
// caret, the one place in the text the box tells.
QRect placeOfCharacter(const QLineEdit *edit, int offset)
{
    const QString text = edit->text();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics = edit->fontMetrics();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int textLeft =
        caret.center().x() - metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    const QRect local(textLeft + metrics.horizontalAdvance(text.left(offset)), caret.top(),
        metrics.horizontalAdvance(text.at(offset)), caret.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit *edit)
    : WidgetAccessible(edit, QAccessible::EditableText)
{ }

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString LineEditAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return lineEdit()->text();
    return WidgetAccessible::text(kind);
}

void LineEditAccessible::setText(QAccessible::Text kind, const QString &text)
{
    if (kind == QAccessible::Value)
        typeInTurn(lineEdit(), {0, 0, true}, text);
    else
        WidgetAccessible::setText(kind, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = WidgetAccessible::state();
    const QLineEdit *edit = lineEdit();
    if (edit->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectable = true;
    if (edit->hasSelectedText())
        state.selected = true;
    // The context menu is left unsaid: a screen reader would tell of it at
    // every box ("opens popup").
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return WidgetAccessible::interface_cast(type);
}

void LineEditAccessible::doAction(const QString &actionName)
{
    if (actionName == setFocusAction())
        PointerClick::post(lineEdit(), PointerClick::Effect::FocusOnly);
    else
        WidgetAccessible::doAction(actionName);
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The whole text is one run with no attributes of its own.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

QRect LineEditAccessible::characterRect(int offset) const
{
    return ScreenPixels::of(window()).toScreen(placeOfCharacter(lineEdit(), offset));
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    // The character whose place holds the point, by the places told; a
    // point between or beside them gets the caret's place nearest to it.
    QLineEdit *edit = lineEdit();
    const QPoint logical = ScreenPixels::of(window()).fromScreen(point);
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (placeOfCharacter(edit, offset).contains(logical))
            return offset;
    }
    return edit->cursorPositionAt(edit->mapFromGlobal(logical));
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QLineEdit *edit = lineEdit();
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex != 0 || !edit->hasSelectedText())
        return;
    *startOffset = edit->selectionStart();
    *endOffset = *startOffset + static_cast<int>(edit->selectedText().size());
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(lineEdit()->text().size());
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret is what scrolls a line edit.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Over the whole text, as a client that sets the text writes it (the
    // bridge gives it the text's length as it stands now): the whole text
    // as it stands when the write is typed, so that a second write in a row
    // replaces the first one's text.
    const bool wholeText = startOffset <= 0 && endOffset >= characterCount();
    typeInTurn(lineEdit(), {startOffset, endOffset, wholeText}, text);
}

} // namespace quorbel
