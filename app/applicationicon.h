#pragma once

#include <QIcon>

namespace quorbel {

/// The program's icon, for the title bar of every screen; empty where the
/// executable's resources are not linked in (as in tests).
QIcon applicationIcon();

} // namespace quorbel
