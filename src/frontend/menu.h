// The main window's menu. It is never edited: menu_build of common/host.h makes all of it anew from the
// state of the moment.
#pragma once

extern int show_menu; // As a bar in the window. Otherwise it pops up at a right click.

// Like menu_build, but a window gets the bar whatever `show_menu` says.
void menu_build_with_bar();
