// What is done alike to whichever of the five consoles runs, for those who need not know which it is.
#pragma once

// Builds every console's processors and buses. Once, at start-up.
void consoles_init();

// Presses the running console's reset button.
void console_reset();
