#pragma once

#include <QAccessibleWidget>

namespace quorbel {

class Announcer;

/// What assistive technology sees of an Announcer: a notification named by
/// its latest text.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer);

    QString text(QAccessible::Text kind) const override;
};

} // namespace quorbel
