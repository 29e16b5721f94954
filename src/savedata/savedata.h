// The save-data layer as a whole. The consoles and the loader lie below it, and reach it through hooks.
#pragma once

// Once, at start-up.
void savedata_install_hooks();
