#pragma once
// The desktop both programs draw their screens on: the company bar on row 1,
// the frame of rows 2-24, the work area inside it and the blank message
// line. It is kept in the background buffer, which every full screen
// restores first and which LODEXCOM receives from LODEX as its own.

namespace lodex {

// Draws the desktop in the shared colours and saves it as the background
// buffer.
void drawDesktop();

}  // namespace lodex
