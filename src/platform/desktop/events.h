// The queue between Qt's handlers, which only note what happened, and the main loop, which acts on it.
#pragma once

#include "platform/window.h"

void events_post(const WindowEvent& event);

// Lets Qt handle what has arrived, without waiting.
void events_process();

// From now on SIGINT, SIGTERM and SIGHUP close the window like its close box, whatever is open above it.
void events_watch_signals();
