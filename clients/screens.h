#pragma once
// The screens behind the main menu's entries.

namespace lodex {

// The client list, then the mortgage data screen for the chosen client.
void clientDatabase();

// "Working...", then LODEX replaces itself with LODEXCOM, handing over the
// shared settings. Returns only when that could not be done (after saying so).
void agentCommissions();

// The system configuration screen, then the screen colours screen.
void systemConfiguration();

}  // namespace lodex
