#pragma once
// The panel's event handlers, bound by name in the stored layout.
#include "platform/shell/program.h"

// Created event of the main window: the start-up check.
void onMainWindowCreated(const EventSource& source);

// Click of any of the fifty signature buttons: copy the value stored for the
// clicked button's caption, then confirm it in the status label.
void onSignatureButtonClick(const EventSource& source);
