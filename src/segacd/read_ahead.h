// Playing from a real drive. It cannot give a sector on the dot, so a few are read ahead into the data
// controller's ring, and the console's drive takes one of them in each step.
#pragma once

// A step while the drive plays: asks for more sectors when few are left, and takes one.
void cdrom_aspi_read_ahead();

// Forgets the sectors that have been read ahead, and those that are still on their way.
void cdrom_aspi_clear_buffered();
