#pragma once

#include <functional>

// The menu loop handles its keys itself; F1 in an open menu is seen through a
// hook on this thread. While onF1 is set, F1 in a menu calls it; true means
// it was handled and the menu does not see the key. An empty onF1 removes
// the hook.
void watchMenuHelpKey(std::function<bool()> onF1);
