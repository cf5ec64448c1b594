// What the services and the window system report for the trace: help locations, profile,
// data-file and other file writes, print jobs and the messages a dialog sends its host window
// go to the headless presenter in force as events (the trace's "help", "profile_write",
// "file_write", "print", "host_message"). The help display records instead of starting a viewer
// while a headless presenter is in force; under any other presenter it starts its viewer.
#pragma once

namespace tvx {

// Puts the hooks in place, once (later calls do nothing). The library does it when it is loaded,
// and an automation session when it attaches to a presenter.
void InstallRecordingHooks();

}  // namespace tvx
