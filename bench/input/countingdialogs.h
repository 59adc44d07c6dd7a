#pragma once

#include "dialogs.h"

namespace quorbel::bench {

/**
 * Dialogs that never open: a message is only counted, and the input box
 * answers with a fixed reply at once, so that a bench can drive a screen
 * without a modal loop stopping it.
 */
class CountingDialogs : public Dialogs
{
public:
    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;

    void setReply(const QString &reply) { m_reply = reply; }
    int messagesShown() const { return m_messages; }

private:
    QString m_reply;
    int m_messages = 0;
};

} // namespace quorbel::bench
