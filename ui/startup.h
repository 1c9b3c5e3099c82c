#pragma once

// The program's start-up: the application, its title and both windows,
// then the message loop until the main window closes. Returns the exit code.
int StartUp();
