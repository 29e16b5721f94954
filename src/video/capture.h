// Frame capture: while it runs, every frame is rendered and handed to a plug-in, which writes the recording.
#pragma once

bool video_capture_running();

// Asks for a file, whose type chooses the plug-in. False when there is no plug-in or it cannot begin; a
// cancelled chooser is no failure.
bool video_capture_start();

// Hands over the picture in the screen buffer. A plug-in that refuses it ends the capture.
void video_capture_add_frame();

void video_capture_stop();
