// The keys that send commands, whether or not the menu is shown.
#pragma once

void ui_install_shortcuts();
