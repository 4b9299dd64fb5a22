#include "clients/lodex.h"
#include "clients/screens.h"
#include "platform/console.h"
#include "platform/program_switch.h"
#include "settings/handover.h"
#include "toolkit/screen.h"

namespace lodex {

void agentCommissions() {
    SharedSettings& s = shared();
    restoreScreen(s.background);
    BOXDRAW(10, 34, 12, 47, 1, s.windowColor, s.windowColor);
    CENTERTEXT(11, "Working...", s.windowColor);
    int wasReturning = s.returning;
    s.returning = -1;
    lodex().clients.file.close();
    console().present(screen());  // "Working..." stays up until LODEXCOM draws
    Failure why = switchProgram(console(), "LODEXCOM", lodex().args, packSettings(s));
    // Still here: LODEXCOM could not be started. Say so and carry on.
    s.returning = wasReturning;
    reloadClients();
    MSGBOX(why.text());
}

}  // namespace lodex
