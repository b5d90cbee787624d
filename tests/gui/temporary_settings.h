#pragma once

// The window keeps settings between sessions (app/window_settings.h). A test must never read
// or write the user's: every test program starts on settings of its own in a temporary
// folder (set before the application object exists), and use_temporary_settings() gives a
// test a fresh, empty location whenever it needs one.
void use_temporary_settings();
