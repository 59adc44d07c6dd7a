#pragma once

class QString;
class QWidget;

namespace quorbel {

/**
 * What a player does to start the memory trainer, through real clicks and
 * keys on the trainer window (a Remember screen, shown and active).
 */
namespace TrainerSteps {

/// Puts the focus in the delay box with a click, unless it is there
/// already, selects the whole delay and types delay over it.
void typeDelay(QWidget *trainer, const QString &delay);

/// typeDelay(), then a click on "Start!".
void startDrill(QWidget *trainer, const QString &delay);

} // namespace TrainerSteps

} // namespace quorbel
