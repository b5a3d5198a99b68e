#pragma once

namespace lumora {

// The whole program: process preparation, configuration (on its own 8 MiB
// thread), the main window and the event loop. Returns the exit status.
int run(int argc, char** argv);

} // namespace lumora
