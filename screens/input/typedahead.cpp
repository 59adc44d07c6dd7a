#include "typedahead.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quorbel {

namespace {

int feedersAtWork = 0;

// Hands the keys out one per turn of the event loop, so that each goes to
// the window that is in front when its turn comes. A child of the window
// the keys are for: it goes with it.
class KeyFeeder : public QObject
{
public:
    KeyFeeder(QWidget *window, std::vector<std::unique_ptr<QKeyEvent>> keys)
        : QObject(window)
        , m_window(window)
        , m_keys(std::move(keys))
    {
        ++feedersAtWork;
        // Not before the loop runs again: a dialog about to open is shown
        // by then.
        QMetaObject::invokeMethod(this, &KeyFeeder::feedNext, Qt::QueuedConnection);
    }

    ~KeyFeeder() override { --feedersAtWork; }

private:
    void feedNext()
    {
        if (m_next == m_keys.size()) {
            deleteLater();
            return;
        }
        QWidget *target = QApplication::activeModalWidget();
        if (target == nullptr)
            target = m_window;
        // A window's own QWindow takes keys the way the window system's
        // arrive: to the focus widget, unless a modal dialog blocks it.
        QObject *receiver = target->windowHandle();
        if (receiver == nullptr)
            receiver = target;
        QCoreApplication::postEvent(receiver, m_keys[m_next++].release());
        QMetaObject::invokeMethod(this, &KeyFeeder::feedNext, Qt::QueuedConnection);
    }

    QWidget *m_window;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
    std::size_t m_next = 0;
};

} // namespace

void TypedAhead::add(const QKeyEvent &key)
{
    if (key.type() == QEvent::KeyRelease) {
        const bool pressedHere = std::any_of(m_keys.begin(), m_keys.end(),
            [&key](const auto &kept) { return kept->key() == key.key(); });
        if (!pressedHere)
            return;
    }
    m_keys.emplace_back(key.clone());
}

bool TypedAhead::anyOnTheirWay()
{
    return feedersAtWork > 0;
}

void TypedAhead::typeInto(QWidget *window)
{
    if (!m_keys.empty())
        new KeyFeeder(window, std::move(m_keys));
    m_keys.clear();
}

} // namespace quorbel
