#pragma once

#include "widgetaccessible.h"

class QLineEdit;

namespace quorbel {

/**
 * What assistive technology sees of a single-line text box whose text is
 * shown as typed: what Qt tells of a line edit, with the text reported as
 * one run of plain text.
 *
 * Qt reports a line edit's text attributes as an empty run at every offset,
 * and a screen reader that reads a text by its runs then reads a box's
 * name and role without the text in it ("Digit 1 text" for a box holding a
 * digit). Nothing drawn changes. Its characters' places, and the points it
 * is given, are in the window system's pixels (ScreenPixels).
 *
 * Text written through it (set, insert, delete, and the cut and paste Qt
 * makes of them) is typed into the box over the range it replaces, key by
 * key (keytyping.h), so that it meets the rules typed text meets: in its
 * turn in the program's InputQueue, as keys come, not within the client's
 * call, over the range as the text stands then. A box that is disabled,
 * hidden or read-only, whose window a modal dialog blocks, or whose screen
 * is gone by then, takes no write.
 */
class LineEditAccessible : public WidgetAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit);

    QLineEdit *lineEdit() const;

    // QAccessibleInterface
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface: "SetFocus" goes the way a click on the
    // box goes, and takes only the focus the click would give.
    void doAction(const QString &actionName) override;

    // QAccessibleTextInterface
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;
};

} // namespace quorbel
