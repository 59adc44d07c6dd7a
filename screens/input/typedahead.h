#pragma once

#include <QKeyEvent>

#include <memory>
#include <vector>

class QWidget;

namespace quorbel {

/**
 * Keys typed ahead: pressed while the window they were aimed at had already
 * asked to be left, or was about to be covered by a dialog. Had they been
 * typed a moment later, they would have gone to the window that follows,
 * and typeInto() sends them there.
 *
 * A release is kept only with its press, so that a key held down before
 * the first of them is not let go in the new window.
 */
class TypedAhead
{
public:
    TypedAhead() = default;
    TypedAhead(TypedAhead &&) noexcept = default;
    TypedAhead &operator=(TypedAhead &&) noexcept = default;

    void add(const QKeyEvent &key);
    bool isEmpty() const { return m_keys.empty(); }

    /**
     * Types the keys, in the order they came, into window, or into the
     * modal dialog that is open when a key's turn comes: one key at a time,
     * each after everything already waiting, the way the window system's
     * keys come. So keys that open a dialog go on into it, and keys that
     * close it go on into window again. The window hands each key to its
     * focus widget of the moment. Keys left when window is destroyed are
     * dropped. Empties this object.
     */
    void typeInto(QWidget *window);

    /// Whether keys handed to typeInto() are still waiting for their turn.
    static bool anyOnTheirWay();

private:
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};

} // namespace quorbel
