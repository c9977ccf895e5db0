#pragma once

namespace setup {

// Hands the INF file of the current folder to the shell's "install" action,
// without waiting for the installation; a missing file or a refusal is told
// in a message box.
void installInf();

}  // namespace setup
