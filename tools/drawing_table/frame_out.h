// What the program does with its frame once it is shown: the desktop writes it out and ends, the
// page reports it and goes on showing the same frame (the test reads the canvas).
#pragma once

namespace drawing_table {

// Before the platform starts: the desktop takes its output folder; false ends the program.
bool readArguments(int argc, char** argv);

// After each PresentFrame, frame counting from 0, with how many of its calls did not draw; false
// ends the frames.
bool frameShown(int frame, int missed);

// What main returns once the frames have ended (they never end in a page).
int exitStatus();

}  // namespace drawing_table
