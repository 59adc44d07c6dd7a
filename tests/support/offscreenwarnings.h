#pragma once

namespace quorbel {

/// Drops the warnings Qt's offscreen platform gives for every real dialog
/// it shows (it cannot propagate size hints or raise windows), so that
/// tests that show many stay quiet; every other message goes on as before.
void dropOffscreenDialogWarnings();

} // namespace quorbel
