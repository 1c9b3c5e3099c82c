#pragma once

// The program's start-up: the application, its title and both windows,
// then the message loop until the main window closes. Returns the exit code.
int StartUp();

// What the program sets on the application before it creates its windows:
// the title, and the font its message dialogs have on the Japanese Windows
// the program was made for.
void SetUpApplication();
