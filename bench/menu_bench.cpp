// One pass of the main menu's loop: the background restored, the agent's
// name, the box, the title, the message line and the menu drawn (the menu
// returns at once on the scripted key).

#include <benchmark/benchmark.h>

#include "platform/scripted_console.h"
#include "settings/shared_settings.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"

namespace lodex {
namespace {

const std::vector<std::string> ENTRIES{" Client Database         ", " Agent Commissions       ",
                                       " System Configuration    ", " Exit Program            "};

void BM_MainMenuPass(benchmark::State& state) {
    ScriptedConsole con;
    setConsole(&con);
    SharedSettings& s = shared();
    for (auto _ : state) {
        con.key('x');
        restoreScreen(s.background);
        CENTERTEXT(2, "\xFF" + s.agentName + "\xFF", s.windowColor);
        BOXDRAW(5, 28, 12, 54, 1, s.windowColor, s.windowColor);
        CENTERTEXT(6, "Main Menu", s.windowColor);
        PRINTAT(std::string(25, '\xC4'), 7, 29, s.windowColor);
        BOTMSG("<\x12>=move   <Enter>=select", s.windowColor);
        const MenuLayout layout{s.windowColor, s.textColor, 4, 1, 0, 8, 29};
        MenuPlace place = menuStart(1, layout);
        VMENU(ENTRIES, layout, place);
        benchmark::DoNotOptimize(screen());
    }
    setConsole(nullptr);
}
BENCHMARK(BM_MainMenuPass);

}  // namespace
}  // namespace lodex
