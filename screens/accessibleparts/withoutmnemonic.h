#pragma once

#include <QString>

namespace quorbel {

/// A caption as it is read: its mnemonic marks dropped ("&Yes" is "Yes",
/// "R&&D" is "R&D").
QString withoutMnemonic(const QString &caption);

} // namespace quorbel
